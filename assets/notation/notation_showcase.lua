-- One engraved score with its controls: play, pause, start again, the coloured game look, and the same score drawn
-- by the staff node family; at the top right, the score's tracks and the reverb of its sound.
return canvas "NotationShowcase" {
  -- Drawn for landscape: an edition held upright turns while it is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  kit.title "caption" { text = "🎼", anchor = "top", y = -24, size = { 800, 80 } },
  kit.button "back" { icon = "⬅️", anchor = "topLeft", x = 80, y = -66, onClick = call("NotationShowcase", "back") },
  kit.button "tracks" { icon = "🎹", color = "sky", anchor = "topRight", x = -210, y = -66,
                        onClick = call("NotationShowcase", "openTracks") },
  kit.button "reverb" { icon = "🎚️", color = "sun", anchor = "topRight", x = -80, y = -66,
                        onClick = call("NotationShowcase", "openReverb") },
  kit.card "sheet" {
    anchor = "center", y = 0, size = { 1274, 440 },
    panel "score" { anchor = "center", size = { 1242, 416 }, script "MusicalNotationGameLayer" {} },
    panel "staff" { anchor = "center", size = { 1242, 416 }, active = false, script "StaffNotationView" {} },
  },
  row "controls" {
    anchor = "bottom", y = 76, size = { 1100, 110 }, spacing = 24, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.button "play" { icon = "▶️", label = "Play", color = "grass", onClick = call("NotationShowcase", "play") },
    kit.button "pause" { icon = "⏸️", color = "sky", onClick = call("NotationShowcase", "pause") },
    kit.button "again" { icon = "🔁", color = "sun", onClick = call("NotationShowcase", "again") },
    kit.button "colours" { icon = "🌈", label = "Do Re Mi", color = "berry", onClick = call("NotationShowcase", "toggleGameMode") },
    kit.button "family" { icon = "🎼", color = "coral", onClick = call("NotationShowcase", "toggleFamily") },
    kit.button "page" { icon = "📄", color = "white", onClick = call("NotationShowcase", "togglePage") },
  },
  script "NotationShowcase" { layer = node "sheet/score", staffView = node "sheet/staff", caption = node "caption" },
}
