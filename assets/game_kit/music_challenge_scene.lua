-- The challenge: one material after the other under a back button, the counter "n/total" and a play/pause control.
-- The container's name and place ("Canvas/HomeWorkContainer") are how the sign-in watch finds the host.
return canvas "Canvas" {
  panel "HomeWorkContainer" {
    anchor = "stretch",
    script "MusicChallengeScene" {
      backObj = node "Back", playCtrlObj = node "PlayCtrl",
      playImgObj = node "PlayCtrl/Play", pauseImgObj = node "PlayCtrl/Pause",
      gameIdText = node "Counter/Text",
    },
    script "LoadNextGameData" {},
  },
  kit.button "Back" { picture = "kit/art/icon_back", color = "white", anchor = "topLeft", x = 76, y = -62 },
  kit.card "Counter" {
    anchor = "top", y = -62, size = { 180, 88 }, radius = 44,
    text "Text" { anchor = "stretch", text = "1/1", fontSize = 40, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  kit.playPause "PlayCtrl" { anchor = "topRight", x = -76, y = -62 },
}
