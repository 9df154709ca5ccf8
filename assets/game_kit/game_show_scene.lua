-- The game show: the game fills the screen under a back button and a play/pause control.

-- The host's controls stay over the game, also over what a game sorts above its own pictures: a score's heads and a
-- cover sorted over them (orders up to 4).
local function overGame() return script "Canvas" { overrideSorting = true, sortingOrder = 5 } end
return canvas "GameShowScene" {
  panel "Host" {
    anchor = "stretch",
    script "GameShowScene" {
      backObj = node "Back", playCtrlObj = node "PlayCtrl",
      playImgObj = node "PlayCtrl/Play", pauseImgObj = node "PlayCtrl/Pause", pausedObj = node "Paused",
    },
  },
  -- Over the game while it is paused: the veil takes the taps, and its button plays on.
  kit.pausedVeil "Paused" { overGame() },
  kit.button "Back" { picture = "kit/art/icon_back", color = "white", anchor = "topLeft", x = 76, y = -62, overGame() },
  kit.playPause "PlayCtrl" { anchor = "topRight", x = -76, y = -62, overGame() },
}
