-- The demo strip of the cursor fish: every beat that reaches the big fish is shown as played.
return kit.fishStrip "CourseDemoFishGame" { demo = true }
