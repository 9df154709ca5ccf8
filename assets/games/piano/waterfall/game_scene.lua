-- The scene "GameScene": the practice shelf's score falls onto the keys; the child plays it on the screen keys or
-- on a real piano, and the result is posted and shown with the rank.
return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.pianoWaterfall "GameScene" { older = true, under = "GameScene/" },
}
