-- The shaders that scripts may ask for by name (`AssetArray.Instance():GetShader(name)`): the renderer's programs.
return group "AssetArray" {
  script "AssetArray" { shaders = { shader "shaders/picture", shader "shaders/clipped_picture" } },
}
