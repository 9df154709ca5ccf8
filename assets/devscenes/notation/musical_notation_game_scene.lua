-- The staff-notation game practice page: the score on the game notation layer in its game look, on a sheet across
-- the page, with a button under the back button that plays and pauses it.
return kit.developerPage "MusicalNotationGameScene" {
  back = call("MusicalNotationGameScene", "backScene"),
  kit.card "Staff" {
    anchor = "top", pivot = { 0.5, 1 }, x = 85, y = -12, size = { 1120, 726 },
    panel "Score" { anchor = "stretch", size = { -16, -16 }, script "MusicalNotationGameLayer" {} },
  },
  kit.button "Play" { icon = "play", color = "grass", anchor = "bottomLeft", x = 76, y = 40,
                      onClick = call("MusicalNotationGamePractice", "PlayOrPause") },
  script "MusicalNotationGamePractice" { mnLayer = node "Staff/Score" },
  script "MusicalNotationGameScene" { mnGamePractice = node "MusicalNotationGameScene",
                                      mnGameLayer = node "Staff/Score", scorePath = "notation/scores/practice.qvt" },
}
