-- The metronome: the row of beats (tap one to change its accent), the metre on the left, play in the middle and the
-- tempo on the right; above them the tone, the split of each beat and the settings. The list of metres, the list
-- of splits and the settings page open over the controls. A mask asks for signing in first.
local beats = {}
for i = 0, 15 do
  beats[#beats + 1] = panel("TempoItem (" .. i .. ")") { size = { 180, 300 },
    box "plate" { anchor = "stretch", size = { -20, 0 }, color = "#3B335512", radius = 26 },
    panel "SubItem1" { y = -95, size = { 150, 78 }, box "Image" { anchor = "stretch", color = "#E5407866", radius = 18 } },
    panel "SubItem2" { y = 0, size = { 150, 78 }, box "Image" { anchor = "stretch", color = "#E5407866", radius = 18 } },
    panel "SubItem3" { y = 95, size = { 150, 78 }, box "Image" { anchor = "stretch", color = "#E5407866", radius = 18 } },
  }
end

local presets = {}
for i = 0, 11 do
  presets[#presets + 1] = box("PresetText (" .. i .. ")") { size = { 150, 100 }, color = "#7CC8F2", radius = 20,
    text "Text" { anchor = "stretch", text = "", fontSize = 34, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  }
end

local splits = {}
for i = 0, 3 do
  splits[#splits + 1] = box("SyncItem" .. i) { size = { 190, 150 }, color = "#FFF6E5", radius = 24, outline = 4,
                                               outlineColor = "#9B7EDE",
    image "Image" { size = { 160, 120 }, sprite = sprite("practice/art/metronome/split" .. (i + 1)),
                    raycastTarget = false },
  }
end

local tones, toneNames = {}, {}
for i = 0, 16 do
  toneNames[#toneNames + 1] = "Tone" .. (i + 1)
  tones[#tones + 1] = box("ToneItem (" .. i .. ")") { size = { 116, 98 }, color = "#FFF6E5", radius = 18, outline = 3,
                                                      outlineColor = "#7BD389",
    text "Text" { anchor = "stretch", text = "", fontSize = 28, align = "center", color = "#3B3355",
                  raycastTarget = false },
    image "ToneFlag" { x = 44, y = 34, size = { 36, 36 }, raycastTarget = false, active = false, sprite = sprite "kit/art/icon_check", preserveAspect = true },
  }
end

local splitSprites = {}
for i = 1, 4 do splitSprites[i] = sprite("practice/art/metronome/split" .. i) end

local function choice(name, words, x, y)
  return box(name) { x = x, y = y, size = { 330, 98 }, color = "#FFF6E5", radius = 22, outline = 3, outlineColor = "#7CC8F2",
    text "Text" { anchor = "stretch", x = -16, size = { -60, 0 }, text = words, fontSize = 28, align = "center",
                  color = "#3B3355", raycastTarget = false },
    image (name .. "Flag") { x = 135, size = { 44, 44 }, sprite = sprite "kit/art/icon_check", preserveAspect = true,
                             raycastTarget = false },
  }
end

-- A caption, with a drawn icon before its words when one is named.
local function caption(name, words, x, y, icon)
  local t = { x = x, y = y, size = { 300, 44 }, text = words, fontSize = 28, bold = true, align = "center",
              color = "#3B3355", raycastTarget = false }
  if icon then
    t[1] = image "icon" { anchor = "left", size = { 40, 40 }, sprite = sprite("kit/art/icon_" .. icon),
                          preserveAspect = true, raycastTarget = false, script "IconBesideText" {} }
  end
  return text(name) (t)
end

-- The scene shows the metronome at nine tenths of this size, so whatever a finger touches is at least 98 high here.
return box "Metronome" {
  size = { 1240, 680 }, color = "#FFFFFF", radius = 36,
  image "Background" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF00" },
  text "Title" { y = 296, size = { 400, 64 }, text = "节拍器", fontSize = 44, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 62, 62 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },

  dropdown "ToneDropdown" { x = -470, y = 284, size = { 250, 100 }, color = "#00000000", choices = toneNames,
    box "face" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF", radius = 24, outline = 4, outlineColor = "#7BD389" },
    text "label" { anchor = "stretch", x = -16, size = { -48, -10 }, text = "", fontSize = 28, align = "center",
                   color = "#3B3355", raycastTarget = false },
    text "arrow" { x = 100, size = { 40, 40 }, text = "▼", fontSize = 28, align = "center", color = "#7BD389",
                   raycastTarget = false },
  },
  box "SyncButton" { x = -230, y = 284, size = { 150, 100 }, color = "#F4EEFF", radius = 24, outline = 4,
                     outlineColor = "#9B7EDE",
    image "Icon" { size = { 110, 82 }, sprite = sprite "practice/art/metronome/split1", raycastTarget = false },
  },
  kit.button "SettingButton" { icon = "settings", x = 556, y = 284, size = { 110, 100 }, color = "sky" },

  grid "Beats" { y = 76, size = { 984, 300 }, cellSize = { 180, 300 }, cellSpacing = { 88, 0 }, childAlignment = 4,
                 beats },

  panel "TimeSignature" { x = -390, y = -190,
    caption("tsLabel", "拍号", 0, 110, "score"),
    kit.button "NumAdd" { icon = "plus", x = -175, y = 50, size = { 104, 98 }, color = "grass" },
    kit.button "NumSub" { icon = "minus", x = -175, y = -54, size = { 104, 98 }, color = "coral" },
    kit.input "TsInput" { size = { 210, 120 }, interactable = false },
    kit.button "DenAdd" { icon = "plus", x = 175, y = 50, size = { 104, 98 }, color = "grass" },
    kit.button "DenSub" { icon = "minus", x = 175, y = -54, size = { 104, 98 }, color = "coral" },
  },
  panel "Play" { y = -190, size = { 180, 180 },
    circle "face" { anchor = "stretch", size = { 0, 0 }, color = "#FFC845" },
    image "PlayImg" { anchor = "stretch", size = { 0, 0 }, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
    image "PauseImg" { anchor = "stretch", size = { 0, 0 }, raycastTarget = false, active = false, sprite = sprite "kit/art/icon_pause", preserveAspect = true },
  },
  panel "Tempo" { x = 390, y = -190,
    caption("tempoLabel", "速度 BPM", 0, 110, "fast"),
    kit.button "TempoSub" { icon = "minus", x = -175, y = 0, size = { 104, 98 }, color = "coral" },
    kit.input "TempoInput" { size = { 210, 100 }, contentType = 2, characterLimit = 3 },
    kit.button "TempoAdd" { icon = "plus", x = 175, y = 0, size = { 104, 98 }, color = "grass" },
    -- The quarter-note tempo switch: its picture, a quarter note, lights up with a tick when it is on.
    button "QNote" { y = -100, size = { 260, 98 }, color = "#00000000", transition = 0,
      image "Image" { x = -90, size = { 80, 80 }, sprite = sprite "practice/art/metronome/qnote_off",
                      raycastTarget = false },
      text "Text" { x = 40, size = { 180, 56 }, text = "四分音符", fontSize = 28, align = "center", color = "#3B3355",
                    raycastTarget = false },
      script "CheckBox" { defaultSprite = sprite "practice/art/metronome/qnote_off",
                          selectedSprite = sprite "practice/art/metronome/qnote_on" },
    },
  },

  -- Two rows of metres, inside the card's lower half.
  box "PresetList" { y = -192, size = { 1000, 252 }, color = "#F4FBFF", radius = 28, outline = 4, outlineColor = "#7CC8F2",
                     active = false,
    grid "Content" { size = { 960, 224 }, cellSize = { 150, 100 }, cellSpacing = { 12, 12 }, constraint = 1,
                     constraintCount = 6, childAlignment = 4, presets },
  },
  box "SyncList" { y = -196, size = { 1236, 284 }, color = "#F4EEFF", radius = 28, outline = 4, outlineColor = "#9B7EDE",
                   active = false,
    row "Content" { size = { 840, 150 }, spacing = 20, childAlignment = 4, childControlWidth = false,
                    childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false, splits },
  },

  kit.input "SyncInput" { x = -470, y = 200, size = { 160, 72 }, active = false },
  -- The testers' hidden tap: the card's bottom right corner, below the tempo's plus and right of its quarter-note box.
  image "Egg" { x = 571, y = -291, size = { 98, 98 }, color = "#FFFFFF00" },
  image "Cover" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF00", active = false },

  box "Setting" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF", radius = 36, active = false,
    text "SettingTitle" { y = 296, size = { 400, 64 }, text = "设置", fontSize = 40, bold = true, align = "center",
                          color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 56, 56 }, sprite = sprite "kit/art/icon_settings", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    kit.button "SettingBack" { picture = "kit/art/icon_back", x = -556, y = 284, size = { 110, 100 }, color = "sun" },
    kit.button "SettingClose" { icon = "close", x = 556, y = 284, size = { 110, 100 }, color = "coral" },

    caption("tempoModeLabel", "速度", -500, 196),
    choice("Bpm", "每分钟节拍数", -200, 196), choice("QuarterNote", "每分钟四分音符数", 160, 196),
    text "TempoModeText" { x = 470, y = 196, size = { 280, 44 }, text = "", fontSize = 28, align = "center",
                           color = "#7A7090", raycastTarget = false },
    caption("blinkLabel", "灯光", -500, 92),
    choice("DefaultBlinking", "默认方式", -200, 92), choice("MutilBlinking", "复合方式", 160, 92),
    text "BlinkingModeText" { x = 470, y = 92, size = { 280, 44 }, text = "", fontSize = 28, align = "center",
                              color = "#7A7090", raycastTarget = false },
    caption("flashLabel", "闪光灯", -500, -12),
    kit.button "FlashLight" { icon = "light", label = "闪光", x = -200, y = -12, size = { 240, 98 }, color = "sun" },
    text "FlashModeText" { x = 40, y = -12, size = { 180, 44 }, text = "", fontSize = 28, align = "center",
                           color = "#3B3355", raycastTarget = false },
    text "ToneModeText" { x = 0, y = -86, size = { 300, 44 }, text = "", fontSize = 30, bold = true, align = "center",
                          color = "#3B3355", raycastTarget = false },
    grid "Tones" { y = -216, size = { 1124, 206 }, cellSize = { 116, 98 }, cellSpacing = { 10, 10 }, constraint = 1,
                   constraintCount = 9, childAlignment = 4, tones },
    panel "SettingPlay" { x = 420, y = 284, size = { 100, 100 },
      circle "face" { anchor = "stretch", size = { 0, 0 }, color = "#FFC845" },
      image "PlayImg" { anchor = "stretch", size = { 0, 0 }, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
      image "PauseImg" { anchor = "stretch", size = { 0, 0 }, raycastTarget = false, active = false, sprite = sprite "kit/art/icon_pause", preserveAspect = true },
    },
  },

  box "CheckLoginMask" { anchor = "stretch", size = { 0, 0 }, color = "#3B3355CC", radius = 36,
    text "Text" { size = { 700, 80 }, text = "请先登录 Sign in first", fontSize = 40, bold = true, align = "center",
                  color = "#FFFFFF", raycastTarget = false,
    image "icon" { anchor = "left", size = { 56, 56 }, sprite = sprite "kit/art/icon_person", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  },

  script "AudioSource" {},
  script "Metronome" {
    contentObj = node "Beats", presetTsContentObj = node "PresetList/Content", toneContentObj = node "Setting/Tones",
    tsPresetObj = node "PresetList", tsContainerObj = node "TimeSignature", tpContainerObj = node "Tempo",
    tempoSubObj = node "Tempo/TempoSub", tempoAddObj = node "Tempo/TempoAdd", settingBtnObj = node "SettingButton",
    leftAddObj = node "TimeSignature/NumAdd", leftSubObj = node "TimeSignature/NumSub",
    rightAddObj = node "TimeSignature/DenAdd", rightSubObj = node "TimeSignature/DenSub",
    settingObj = node "Setting", backObj = node "Setting/SettingClose",
    settingBackObj = node "Setting/SettingBack", playObj = node "Play", playImgObj = node "Play/PlayImg",
    pauseImgObj = node "Play/PauseImg", settingPlayObj = node "Setting/SettingPlay",
    settingplayImgObj = node "Setting/SettingPlay/PlayImg", settingpauseImgObj = node "Setting/SettingPlay/PauseImg",
    eggObj = node "Egg", coverObj = node "Cover", titleObj = node "Title", syncListObj = node "SyncList",
    syncBtnObj = node "SyncButton", checkLoginMask = node "CheckLoginMask", syncInput = node "SyncInput",
    tempoInput = node "Tempo/TempoInput", tsInput = node "TimeSignature/TsInput", cbQnote = node "Tempo/QNote",
    dropDown = node "ToneDropdown", backgroudImg = node "Background", syncIcon = node "SyncButton/Icon",
    syncSpArr0 = splitSprites, syncSpArr1 = splitSprites, syncSpArr2 = splitSprites, syncSpArr3 = splitSprites,
    syncSpArr4 = splitSprites,
    bmpObj = node "Setting/Bpm", qNoteObj = node "Setting/QuarterNote", bmpFlagObj = node "Setting/Bpm/BpmFlag",
    qNoteFlagObj = node "Setting/QuarterNote/QuarterNoteFlag", defaultBlinkingObj = node "Setting/DefaultBlinking",
    mutilBlinkingObj = node "Setting/MutilBlinking",
    defaultBlinkingFlagObj = node "Setting/DefaultBlinking/DefaultBlinkingFlag",
    mutilBlinkingFlagObj = node "Setting/MutilBlinking/MutilBlinkingFlag", flashLigthObj = node "Setting/FlashLight",
    tempoModeText = node "Setting/TempoModeText", toneModeText = node "Setting/ToneModeText",
    flashModeText = node "Setting/FlashModeText", blinkingModeText = node "Setting/BlinkingModeText",
  },
}
