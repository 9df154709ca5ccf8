-- The scene "DrumDjembePracticeScene": a djembe score played on its own, with a choice of three displays (hand
-- pictures, notes with hands, notes), the metronome, the music and the speed.
local root = "DrumDjembePractice/"
local function at(path) return node(root .. path) end
local card = "Switching/Card/"

return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  panel "DrumDjembePractice" {
    anchor = "stretch",
    kit.djembePractice "DrumStavePractice" { under = root .. "DrumStavePractice/" },
    -- In front of the score's paper, under the judge line where the strokes land.
    kit.djembeStand "Djembe" {},
    kit.drumTopBar "TopBar" {
      kit.button "ModeButton" { icon = "eye", color = "berry", anchor = "topRight", x = -216, y = -66 },
      kit.button "SettingButton" { icon = "settings", color = "sky", anchor = "topRight", x = -80, y = -66 },
    },
    -- The progress and the controls belong to the run: they wait under the result card.
    kit.slider "Slider" { tag = "PlayOnly", anchor = "bottom", x = 230, y = 24, size = { 400, 88 }, value = 0,
                          color = "sun", interactable = false },
    panel "Controls" { tag = "PlayOnly", anchor = "bottomRight", x = -20, y = 16, size = { 240, 104 },
      kit.djembePlayButton "PlayButton" { anchor = "left" },
      kit.button "Restart" { anchor = "right", size = { 112, 104 }, icon = "again", color = "sun" },
      kit.button "Replay" { anchor = "right", size = { 112, 104 }, icon = "replay", color = "sun", active = false },
    },
    -- The displays: a tap beside the cards closes the panel and plays on.
    image "Switching" { anchor = "stretch", color = "#3B335588", active = false,
      kit.card "Card" { anchor = "center", size = { 1080, 460 },
        kit.djembeModeCard "ModeToggle1" { path = root .. card .. "ModeToggle1", x = -350, y = -10,
                                           picture = "drumdjembe/art/hand_middle_right", label = "小手", color = "#FFC845" },
        kit.djembeModeCard "ModeToggle2" { path = root .. card .. "ModeToggle2", x = 0, y = -10,
                                           picture = "drumdjembe/art/hand_high_left", label = "音符和小手",
                                           color = "#9B7EDE" },
        kit.djembeModeCard "ModeToggle3" { path = root .. card .. "ModeToggle3", x = 350, y = -10,
                                           picture = "kit/art/icon_notes", label = "音符", color = "#7CC8F2" },
      },
    },
    -- The settings: metronome, music and speed; its close button, or a tap beside the card, closes it.
    image "Setting" { anchor = "stretch", color = "#3B335588", active = false,
      kit.card "bg" { anchor = "center", size = { 760, 480 },
        kit.button "CloseButton" { icon = "close", color = "coral", anchor = "topRight", x = -16, y = -16,
                                   size = { 96, 96 } },
        kit.djembeSwitch "metronomeToggle" { icon = "clock", y = 120, size = { 520, 100 } },
        kit.djembeSwitch "musicToggle" { icon = "speaker", on = true, y = 10, size = { 520, 100 } },
        image "slow" { anchor = "center", x = -250, y = -120, size = { 64, 64 }, sprite = sprite "kit/art/icon_slow",
                       preserveAspect = true, raycastTarget = false },
        kit.slider "ControlSpeedSlider" { anchor = "center", y = -120, size = { 380, 88 }, minValue = 0, maxValue = 20,
                                          wholeNumbers = true, value = 10, color = "sky" },
        image "fast" { anchor = "center", x = 250, y = -120, size = { 64, 64 }, sprite = sprite "kit/art/icon_fast",
                       preserveAspect = true, raycastTarget = false },
      },
    },
    script "DrumDjembeScene" {
      ctrlObj = at "Controls/PlayButton", backObj = at "TopBar/BackButton", switchingModeObj = at "TopBar/ModeButton",
      restartObj = at "Controls/Restart", replayObj = at "Controls/Replay", settingObj = at "TopBar/SettingButton",
      playImgObj = at "Controls/PlayButton/Play", pauseImgObj = at "Controls/PlayButton/Pause", topBarObj = at "TopBar",
      titleText = at "TopBar/TitleBox/Title", drumStavePractice = at "DrumStavePractice", _slider = at "Slider",
      switchingObj = at "Switching", settingContentObj = at "Setting",
    },
  },
}
