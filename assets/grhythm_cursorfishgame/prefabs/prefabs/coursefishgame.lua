-- The listening strip of the cursor fish: each beat that reaches the big fish is heard and judged.
return kit.fishStrip "CourseFishGame" {}
