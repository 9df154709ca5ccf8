-- The scene "MovePicturePlayGameScene": a score played as the picture strip on its own, from the practice shelf.
-- The practice is the child "MovePicturePlayGamePractice" of "Canvas", the name the host bridge looks for. The
-- back button stays in its corner; the play button toggles play and pause; while paused the bar shows the song's
-- title and the tuner, below the strip's own top band (its piano switch and score) and right of its cursor.
local ink = "#3B3355"
return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.movePicture "MovePicturePlayGamePractice" { under = "MovePicturePlayGamePractice/" },
  kit.card "TopBar" { anchor = "top", x = 160, y = -170, size = { 610, 110 },
    text "Title" { anchor = "stretch", x = -60, size = { -200, 0 }, text = "", fontSize = 40, bold = true,
                   align = "center", color = ink, raycastTarget = false },
    kit.button "Tuner" { anchor = "right", x = -16, size = { 100, 92 }, icon = "guitar",
                         onClick = call("MovePicturePlayGameScene", "GoToTuner") },
  },
  kit.button "Back" { anchor = "topLeft", x = 90, y = -75, size = { 104, 96 }, icon = "back",
                      onClick = call("MovePicturePlayGameScene", "Back") },
  kit.button "PlayToggle" { anchor = "topRight", x = -90, y = -75, size = { 104, 96 }, icon = "play",
                            onClick = call("MovePicturePlayGameScene", "OnPlayToggleClick"),
    image "Pause" { anchor = "stretch", size = { -24, -24 }, sprite = sprite "kit/art/icon_pause",
                    preserveAspect = true, raycastTarget = false, active = false },
  },
  script "MovePicturePlayGameScene" {
    _mppPractice = node "MovePicturePlayGamePractice",
    _mppLayer = node "MovePicturePlayGamePractice/MovePicturePlayGameLayer",
    topContentNode = node "TopBar",
    titleText = node "TopBar/Title",
    playToggle = node "PlayToggle", playIcon = node "PlayToggle/icon", pauseIcon = node "PlayToggle/Pause",
    _titleStr = "一闪一闪亮晶晶",
  },
}
