-- The notation practice scene: the score scrolls under the cursor while the child plays it to the microphone; the
-- top bar (play, reset, metronome, speed, play or listen) slides away while it runs and a pause button stays; the
-- keyboard below sounds the notes to try. Over the score, a switch for each further voice of the staff shows or hides
-- it; under it, a bar scrolls the score while it is listened to and stands.
local s = "MusicalNotationScene"
local layer = "MusicalNotationLayer"

-- A switch for an extra voice: a little staff with that voice's note in its colour; a tick shows while it is shown.
local function voiceSwitch(voice, x)
  return image("Voice" .. voice .. "Toggle") { anchor = "left", x = x, size = { 150, 88 }, color = "#00000000",
    box "face" { anchor = "stretch", color = "#FFFFFF", radius = 22, outline = 4, outlineColor = "#9B7EDE",
      image "picture" { anchor = "center", x = -8, size = { 110, 80 }, sprite = sprite("practice/notation/art/voice_" .. voice),
                        preserveAspect = true, raycastTarget = false },
      image "check" { anchor = "topRight", x = 10, y = 10, size = { 40, 40 }, sprite = sprite("kit/art/mark_right"),
                      preserveAspect = true, raycastTarget = false },
    },
    script "Toggle" { isOn = false, onValueChanged = call(layer, "onVoice" .. voice .. "ToggleChange") },
  }
end

-- The picture at the left of a button whose words the scene changes.
local function icon(name)
  return image "icon" { anchor = "left", x = 20, size = { 64, 64 }, sprite = sprite("kit/art/icon_" .. name),
                        preserveAspect = true, raycastTarget = false }
end

return canvas "MusicalNotationScene" {
  -- Drawn for landscape: an edition held upright turns while it is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "meadow",
  panel "TopBar" { anchor = "top", size = { 1334, 120 },
    -- Under the result card it waits with the rest: the card has its own close button.
    kit.button "BackButton" { tag = "PlayOnly", picture = "kit/art/icon_back", anchor = "left", x = 80,
                              onClick = call(s, "onBackButtonClick") },
    -- The controls, the voices and the points belong to the run (`PlayOnly`): they wait under the result card.
    panel "Buttons" { tag = "PlayOnly", anchor = "stretch", x = 40,
      kit.button "PlayButton" { icon = "play", label = "开始", x = -390, size = { 190, 100 }, color = "grass",
                                onClick = call(s, "onPlayButtonClick") },
      kit.button "ResetButton" { icon = "again", label = "重来", x = -180, size = { 190, 100 }, color = "sun",
                                 onClick = call(s, "onResetButtonClick") },
      panel "MetroButton" { x = 65, size = { 270, 100 },
        kit.button "Button" { anchor = "stretch", size = { 0, 0 }, color = "sky", onClick = call(s, "onMetroButtonClick"),
          icon("drum"),
          text "Text" { anchor = "stretch", x = 40, size = { -92, 0 }, text = "节拍器 ON", fontSize = 32, bold = true,
                        wrap = false, align = "center", color = "#3B3355", raycastTarget = false },
        },
      },
      kit.button "SpeedButton" { icon = "slow", label = "速度", x = 310, size = { 190, 100 }, color = "berry",
                                 onClick = call(s, "onSpeedButtonClick") },
    },
    panel "GameModeButton" { tag = "PlayOnly", anchor = "right", x = -24, size = { 190, 100 },
      kit.button "Button" { anchor = "stretch", size = { 0, 0 }, color = "coral", onClick = call(s, "onGameModeButtonClick"),
        icon("piano"),
        text "Text" { anchor = "stretch", x = 44, size = { -92, 0 }, text = "弹奏", fontSize = 36, bold = true,
                      wrap = false, align = "center", color = "#3B3355", raycastTarget = false },
      },
    },
  },
  kit.button "PauseButton" { icon = "pause", anchor = "topRight", x = -24, y = -16, size = { 104, 104 }, color = "paper",
                             active = false, onClick = call(s, "onPauseButtonClick") },
  -- Wider than the result card: the staff waits under it.
  kit.card "sheet" { tag = "PlayOnly", anchor = "center", y = 58, size = { 1274, 384 },
    panel "Voices" { tag = "PlayOnly", anchor = "topLeft", x = 16, y = -10, size = { 500, 88 },
      voiceSwitch(2, 0), voiceSwitch(3, 166), voiceSwitch(4, 332),
    },
    panel "scrollViewNode" { anchor = "stretch",
      panel "score" { anchor = "top", y = -84, size = { 1242, 240 }, script "MusicalNotationGameLayer" { signaturesStay = true } },
      -- A finger's height to take hold of; the bar drawn in it is a thin one.
      scrollbar "Scrollbar Horizontal" { anchor = "bottom", y = 0, size = { 1100, 88 }, color = "#00000000",
        box "groove" { anchor = "stretch", size = { 0, -52 }, color = "#3B335522", radius = 18, raycastTarget = false },
        panel "track" { anchor = "stretch", size = { 0, -52 },
          box "handle" { size = { 0, 0 }, color = "#7CC8F2", radius = 18, outline = 4, outlineColor = "#3B335533" },
        },
      },
    },
    panel "Score" { tag = "PlayOnly", anchor = "topRight", x = -24, y = -14, size = { 200, 70 },
      image "star" { anchor = "left", size = { 64, 64 }, sprite = sprite "kit/art/icon_star", preserveAspect = true, raycastTarget = false },
      kit.label "scoreText" { anchor = "right", size = { 130, 64 }, text = "0", fontSize = 44, bold = true },
    },
  },
  kit.card "SpeedPanel" { anchor = "top", x = 320, y = -132, size = { 560, 110 }, color = "paper", active = false,
    image "turtle" { anchor = "left", x = 16, size = { 56, 56 }, sprite = sprite "kit/art/icon_slow", preserveAspect = true, raycastTarget = false },
    kit.slider "speedSlider" { x = -10, size = { 330, 88 }, value = 1, minValue = 0.5, maxValue = 1,
                               onValueChanged = call(s, "onSpeedChanged") },
    kit.label "speedText" { anchor = "right", x = -20, size = { 110, 60 }, text = "120", fontSize = 36, bold = true },
  },
  kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 6, size = { 1000, 225 } },
  script "MusicalNotationGamePractice" { mnLayer = node "sheet/scrollViewNode/score", needInitAudio = true,
                                         needInitMidiPlayer = true },
  script "MusicalNotationLayer" { practice = node "MusicalNotationScene", isAlone = true, headNum = 1,
                                  scrollViewRect = node "sheet/scrollViewNode",
                                  scrollBar = node "sheet/scrollViewNode/Scrollbar Horizontal" },
  script "MusicalNotationScene" {
    mnLayer = node "MusicalNotationScene", topBatObj = node "TopBar", button_pause = node "PauseButton",
    scoreObj = node "sheet/Score", scoreText = node "sheet/Score/scoreText", speedPanel = node "SpeedPanel",
    speedSlider = node "SpeedPanel/speedSlider", speedText = node "SpeedPanel/speedText",
    voicesObj = node "sheet/Voices", keyboard = node "Keyboard",
  },
}
