-- The tablature practice page: the band across the middle, the play button under it, the top bar with the title,
-- time and score, and the buttons for replay, mode, loop, more settings and the camera; their panels open below it.
local function topButton(name, icon, x, method, color)
  return kit.button(name) { icon = icon, anchor = "topRight", x = x, y = -16, size = { 104, 104 }, color = color or "paper",
                            onClick = call("StavePractice", method) }
end
local function modeButton(name, icon, label, x, method)
  return kit.button(name) { icon = icon, label = label, x = x, y = -30, size = { 250, 104 }, color = "sky",
                            onClick = call("StavePractice", method) }
end
return panel "StavePracticeLayer" {
  anchor = "stretch",
  -- High enough that its lyrics clear the play button under it.
  panel "staveContentNode" { anchor = "center", size = { 1334, 300 }, y = -34 },
  panel "controlContentNode" {
    anchor = "stretch",
    panel "topContentNode" {
      anchor = "top", size = { 1334, 136 },
      kit.button "backButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -16,
                                onClick = call("StavePractice", "onBackClick") },
      kit.title "titleText" { anchor = "topLeft", x = 150, y = -20, size = { 330, 64 }, text = "", fontSize = 40 },
      kit.label "recordTimeText" { anchor = "topLeft", x = 150, y = -84, size = { 330, 40 }, text = "00:00 / 00:00" },
      panel "scoreContentNode" {
        anchor = "topLeft", x = 482, y = -24, size = { 136, 88 },
        box "face" { anchor = "stretch", color = "#FFC845", radius = 24 },
        text "scoreText" { anchor = "stretch", text = "0", fontSize = 44, bold = true, align = "center",
                           color = "#3B3355", raycastTarget = false },
      },
      panel "buttons" {
        anchor = "stretch",
        topButton("rePlayButton", "🔁", -600, "OnReplayButtonClick"),
        topButton("modeChangeButton", "🎛️", -480, "onModeButtonClick", "berry"),
        topButton("cycleButton", "🔂", -360, "onLoopButtonClick"),
        topButton("moreButton", "⚙️", -240, "onMoreButtonClick"),
        topButton("videoRecordButton", "🎥", -120, "OnVideoRecordButtonClick", "coral"),
      },
      circle "recordDot" { anchor = "topRight", x = -124, y = -108, size = { 28, 28 }, color = "#FF7A6B", active = false,
                           raycastTarget = false },
    },
  },
  kit.button "playButton" { icon = "▶️", anchor = "bottom", y = 14, size = { 200, 108 }, color = "grass",
                            onClick = call("StavePractice", "OnPlayButtonClick") },
  panel "settingContentNode" {
    anchor = "stretch",
    kit.card "modeSettingPanel" {
      anchor = "top", y = -150, size = { 860, 170 }, active = false,
      modeButton("lianxiButton", "✋", "练习", -290, "onPracticeModeClick"),
      modeButton("scoreButton", "⭐", "评分", 0, "onScoreModeClick"),
      modeButton("listenButton", "👂", "听", 290, "onListenModeClick"),
    },
    kit.card "moreSettingPanel" {
      anchor = "top", y = -150, size = { 860, 170 }, active = false,
      text "speedIcon" { x = -360, size = { 80, 80 }, text = "🐢", fontSize = 56, align = "center", raycastTarget = false },
      kit.slider "speedSlider" { x = -120, size = { 360, 88 }, value = 1, minValue = 0.5, maxValue = 1.5,
                                 onValueChanged = call("StavePractice", "onSpeedChanged") },
      image "speedBlocker" { x = -120, size = { 380, 100 }, color = "#00000000", active = false,
                             script "Button" { onClick = call("StavePractice", "onSpeedPressed") } },
      kit.button "metronomeButton" { icon = "⏱️", x = 170, size = { 112, 104 }, color = "sun",
                                     onClick = call("StavePractice", "onMetronomeClick") },
      kit.button "bgAudioButton" { icon = "🎶", x = 310, size = { 112, 104 }, color = "grass",
                                   onClick = call("StavePractice", "onBackgroundAudioClick") },
    },
    kit.card "cycleSettingPanel" {
      anchor = "top", y = -150, size = { 860, 170 }, active = false,
      kit.toggle "cycleToggle" { x = -330, label = "🔂", onValueChanged = call("StavePractice", "onLoopToggle") },
      panel "cycleStartNumberInput" {
        x = -20, size = { 290, 104 },
        kit.button "lessButton" { icon = "➖", anchor = "left", size = { 88, 96 }, color = "paper" },
        kit.input "InputField" { size = { 100, 96 } },
        kit.button "plusButton" { icon = "➕", anchor = "right", size = { 88, 96 }, color = "paper" },
        script "NumberInput" { minNumber = 0, maxNumber = 99, defaultNumber = 0, input = node "InputField",
                               lessButton = node "lessButton", plusButton = node "plusButton" },
      },
      panel "cycleEndNumberInput" {
        x = 290, size = { 290, 104 },
        kit.button "lessButton" { icon = "➖", anchor = "left", size = { 88, 96 }, color = "paper" },
        kit.input "InputField" { size = { 100, 96 } },
        kit.button "plusButton" { icon = "➕", anchor = "right", size = { 88, 96 }, color = "paper" },
        script "NumberInput" { minNumber = 0, maxNumber = 99, defaultNumber = 1, input = node "InputField",
                               lessButton = node "lessButton", plusButton = node "plusButton" },
      },
    },
  },
  script "StavePractice" {
    staveContentNode = node "staveContentNode", playButton = node "playButton",
    titleText = node "controlContentNode/topContentNode/titleText",
    timeText = node "controlContentNode/topContentNode/recordTimeText",
    scoreText = node "controlContentNode/topContentNode/scoreContentNode",
    modeSettingPanel = node "settingContentNode/modeSettingPanel",
    moreSettingPanel = node "settingContentNode/moreSettingPanel",
    cycleSettingPanel = node "settingContentNode/cycleSettingPanel",
    modeChangeButton = node "controlContentNode/topContentNode/buttons/modeChangeButton",
    cycleButton = node "controlContentNode/topContentNode/buttons/cycleButton",
    moreButton = node "controlContentNode/topContentNode/buttons/moreButton",
    videoRecordButton = node "controlContentNode/topContentNode/buttons/videoRecordButton",
    recordDot = node "controlContentNode/topContentNode/recordDot",
    speedSlider = node "settingContentNode/moreSettingPanel/speedSlider",
    speedBlocker = node "settingContentNode/moreSettingPanel/speedBlocker",
    cycleToggle = node "settingContentNode/cycleSettingPanel/cycleToggle",
    cycleStartNumberInput = node "settingContentNode/cycleSettingPanel/cycleStartNumberInput",
    cycleEndNumberInput = node "settingContentNode/cycleSettingPanel/cycleEndNumberInput",
  },
}
