-- The shared sprite template: one sprite node that scripts and node families copy.
return group "spriteNode" { component "SpriteRenderer" {} }
