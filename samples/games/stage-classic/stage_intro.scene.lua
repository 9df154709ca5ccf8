-- The stage before the take: the song's star rises over the stage, and the show's name is said.
return kit.titleVideo "StageIntro" {
  title = "小星星舞台秀", sky = sprite "games/stage-classic/stage_bg", star = sprite "lessons/twinkle/star_face",
}
