-- Score practice: the score scrolls under the cursor while the child plays it; each note turns green when it was
-- right, amber when early or late and red when wrong, and the end opens the result panel with the grade.
return canvas "NotationPractice" {
  -- Drawn for landscape: an edition held upright turns while it is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  kit.title "caption" { text = "", icon = "piano", anchor = "top", y = -24, size = { 900, 80 } },
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66, onClick = call("NotationPractice", "back") },
  kit.card "sheet" {
    anchor = "center", y = 20, size = { 1274, 380 },
    panel "score" { anchor = "center", size = { 1242, 356 }, script "MusicalNotationGameLayer" {} },
  },
  row "tally" {
    anchor = "bottom", x = 300, y = 76, size = { 560, 96 }, spacing = 12, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.label "right" { text = "0", icon = "check", size = { 170, 64 }, fontSize = 40 },
    kit.label "timing" { text = "0", icon = "clock", size = { 170, 64 }, fontSize = 40 },
    kit.label "wrong" { text = "0", icon = "close", size = { 170, 64 }, fontSize = 40 },
  },
  row "controls" {
    anchor = "bottom", x = -330, y = 76, size = { 560, 110 }, spacing = 24, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.button "play" { icon = "play", label = "播放", color = "grass", onClick = call("NotationPractice", "playOrPause") },
    kit.button "again" { icon = "again", color = "sun", onClick = call("NotationPractice", "again") },
  },
  script "MusicalNotationGamePractice" { mnLayer = node "sheet/score", needInitAudio = true, needInitMidiPlayer = true },
  script "NotationPractice" {
    practice = node "NotationPractice", caption = node "caption", right = node "tally/right",
    timing = node "tally/timing", wrong = node "tally/wrong", playLabel = node "controls/play/label",
  },
}
