-- The host music player's test page, upright: a button for each player operation and query under the back button,
-- and a speaker whose icon the test switches between playing and still.
return kit.developerPage "TestMusicPlayer" {
  upright = true,
  back = call("TestMusicPlayer", "backScene"),
  kit.button "Speaker" { anchor = "bottom", y = 100, size = { 140, 140 }, icon = "speaker", label = "",
    panel "bars" { x = 34, size = { 40, 60 },
      box "bar1" { x = -12, size = { 8, 20 }, color = "#3B3355", radius = 4, raycastTarget = false },
      box "bar2" { x = 0, size = { 8, 34 }, color = "#3B3355", radius = 4, raycastTarget = false },
      box "bar3" { x = 12, size = { 8, 48 }, color = "#3B3355", radius = 4, raycastTarget = false } },
    script "PlayBtnVoice" { voiceImageParent = node "Speaker/bars" },
  },
  script "TestMusicPlayer" { guiRoot = node "Gui" },
  script "TestVoice" { btn = node "Speaker" },
}
