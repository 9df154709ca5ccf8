-- The score-file test: a sung score and its piano, its title, its words and, once it plays, its time; buttons play
-- and stop it, and a typed speed takes effect when the field is left.
return kit.developerPage "QvtTest" {
  back = call("QvtTest", "backScene"),
  kit.card "Card" { size = { 900, 420 }, x = 60, y = 20, color = "paper",
    image "Note" { anchor = "left", x = 110, y = 60, size = { 150, 150 }, sprite = sprite "kit/art/icon_score",
                   preserveAspect = true, raycastTarget = false },
    text "Name" { x = 90, y = 120, size = { 620, 60 }, text = "", fontSize = 40, bold = true, align = "center",
                  color = "#3B3355", raycastTarget = false },
    text "Text" { x = 90, y = 30, size = { 620, 90 }, text = "", fontSize = 30, align = "center", color = "#3B3355",
                  raycastTarget = false },
    kit.button "Play" { x = -270, y = -120, icon = "play", label = "播放", color = "grass",
                        onClick = call("MidiPlayerTest", "StartMidi") },
    kit.button "Stop" { x = 30, y = -120, icon = "stop", label = "停止", color = "coral",
                        onClick = call("MidiPlayerTest", "StopMidi") },
    kit.input "Speed" { x = 310, y = -120, size = { 180, 96 }, hint = "速度" },
  },
  script "QvtTest" { inputFile = node "Card/Speed", name = node "Card/Name", text = node "Card/Text" },
  script "MidiPlayerTest" {},
}
