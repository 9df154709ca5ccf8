-- The challenge: one material after the other under a back button, the counter "n/total" and a play/pause control.
-- The container's name and place ("Canvas/HomeWorkContainer") are how the sign-in watch finds the host.
return kit.hostScreen "Canvas" {
  host = "MusicChallengeScene", container = "HomeWorkContainer", paused = false,
  links = { gameIdText = node "Counter/Text" },
  on = { script "LoadNextGameData" {} },
  kit.card "Counter" {
    tag = "PlayOnly", anchor = "top", y = -62, size = { 180, 88 }, radius = 44,
    text "Text" { anchor = "stretch", text = "1/1", fontSize = 40, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
}
