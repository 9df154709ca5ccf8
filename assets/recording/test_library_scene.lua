-- A question bank, one game a visit: the game fills the screen under a back button and a play/pause control.
return canvas "TestLibraryScene" {
  panel "TestLibraryContainer" {
    anchor = "stretch",
    script "TestLibraryScene" {
      backObj = node "Back", playCtrlObj = node "PlayCtrl",
      playImgObj = node "PlayCtrl/Play", pauseImgObj = node "PlayCtrl/Pause", pausedObj = node "Paused",
    },
  },
  -- Over the game while it is paused: the veil takes the taps, and its button plays on.
  box "Paused" {
    anchor = "stretch", color = "#3B335566", active = false,
    kit.button "Resume" { icon = "▶️", label = "继续", color = "white", y = -150 },
  },
  kit.button "Back" { icon = "⬅️", color = "white", anchor = "topLeft", x = 76, y = -62 },
  kit.button "PlayCtrl" {
    color = "white", anchor = "topRight", x = -76, y = -62,
    kit.icon "Play" { glyph = "▶️", active = false, fontSize = 52, size = { 80, 80 } },
    kit.icon "Pause" { glyph = "⏸️", fontSize = 52, size = { 80, 80 } },
  },
}
