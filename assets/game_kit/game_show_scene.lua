-- The game show: the game fills the screen under a back button and a play/pause control.
return canvas "GameShowScene" {
  panel "Host" {
    anchor = "stretch",
    script "GameShowScene" {
      backObj = node "Back", playCtrlObj = node "PlayCtrl",
      playImgObj = node "PlayCtrl/Play", pauseImgObj = node "PlayCtrl/Pause", pausedObj = node "Paused",
    },
  },
  -- Over the game while it is paused: the veil takes the taps, and its button plays on.
  kit.pausedVeil "Paused",
  kit.button "Back" { picture = "kit/art/icon_back", color = "white", anchor = "topLeft", x = 76, y = -62 },
  kit.playPause "PlayCtrl" { anchor = "topRight", x = -76, y = -62 },
}
