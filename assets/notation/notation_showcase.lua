-- One engraved score with its controls: play, pause, start again, the coloured game look, and the same score drawn
-- by the staff node family; at the top right, the score's tracks and the reverb of its sound.
return canvas "NotationShowcase" {
  -- Drawn for landscape: an edition held upright turns while it is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  -- The score's title, between the back button and the tracks button: a long one shrinks to stay on its line.
  kit.title "caption" { text = "", icon = "score", anchor = "top", y = -24, size = { 620, 80 }, bestFit = true,
                        wrap = false },
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -20, onClick = call("NotationShowcase", "back") },
  kit.button "tracks" { icon = "piano", color = "sky", anchor = "topRight", x = -210, y = -20,
                        onClick = call("NotationShowcase", "openTracks") },
  kit.button "reverb" { icon = "sliders", color = "sun", anchor = "topRight", x = -80, y = -20,
                        onClick = call("NotationShowcase", "openReverb") },
  -- Between the buttons at the top and the row of controls, clear of both.
  kit.card "sheet" {
    anchor = "center", y = 26, size = { 1274, 420 },
    panel "score" { anchor = "center", size = { 1242, 396 }, script "MusicalNotationGameLayer" {} },
    panel "staff" { anchor = "center", size = { 1242, 396 }, active = false, script "StaffNotationView" {} },
  },
  -- Every button says what it does, in Chinese with English under it.
  row "controls" {
    anchor = "bottom", y = 56, size = { 1280, 110 }, spacing = 14, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.button "play" { icon = "play", label = "播放\nPlay", fontSize = 26, color = "grass", size = { 196, 104 },
                        onClick = call("NotationShowcase", "play") },
    kit.button "pause" { icon = "pause", label = "暂停\nPause", fontSize = 26, color = "sky", size = { 196, 104 },
                         onClick = call("NotationShowcase", "pause") },
    kit.button "again" { icon = "again", label = "重来\nAgain", fontSize = 26, color = "sun", size = { 196, 104 },
                         onClick = call("NotationShowcase", "again") },
    kit.button "colours" { icon = "rainbow", label = "唱名\nDo Re Mi", fontSize = 26, color = "berry", size = { 230, 104 },
                           onClick = call("NotationShowcase", "toggleGameMode") },
    kit.button "family" { icon = "score", label = "五线谱\nStaff", fontSize = 26, color = "coral", size = { 206, 104 },
                          onClick = call("NotationShowcase", "toggleFamily") },
    kit.button "page" { icon = "book", label = "翻页\nPage", fontSize = 26, color = "white", size = { 196, 104 },
                        onClick = call("NotationShowcase", "togglePage") },
  },
  script "NotationShowcase" { layer = node "sheet/score", staffView = node "sheet/staff", caption = node "caption" },
}
