-- The keyboard waterfall's screen, one for both generations: `kit.pianoWaterfall "Name" { older = true }` gives the
-- score-practice scene's controls (title, key count, hand button, input choice); without it the game of type 116
-- (curtain, piano-or-keys switch, hand toggles). Node names are the game's contract: "Content" is the content that
-- scrolls sideways (under "Field", which clips it to the screen), "Content/Zoom" the keys' parent that zooms,
-- "Content/Zoom/PianoCom" the 88 keys, "Content/Zoom/Flow" the blocks, "Line" the judge line and "Block" the block every falling note is a copy of.
local art = function(name) return sprite("games/piano/waterfall/art/" .. name) end
local pianoArt = function(name) return sprite("games/piano/art/" .. name) end
local keyArt = function(name) return sprite("game_kit/piano/art/" .. name) end
local ink = "#3B3355"
local LINE_Y = 204
local WIDTH = 52 * 40.5 + 1

local P = ""
local function at(path) return node(P .. path) end

-- Placed by its centre from the bottom left corner, where the mark slides between the two pictures.
local function placed(x, w, h, more)
  local t = { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, anchoredPosition = { x, 30 },
              sizeDelta = { w, h }, raycastTarget = false }
  for k, v in pairs(more) do t[k] = v end
  return t
end

local function block()
  return box "Block" { pivot = { 0.5, 0 }, size = { 41, 40 }, color = "#FFFFFF", radius = 10, outline = 3,
                       outlineColor = "#3B335566", active = false, raycastTarget = false,
    image "Image" { anchor = "stretch", color = "#FFFFFF99", filled = "vertical", fillAmount = 0, active = false,
                    raycastTarget = false,
      image "score" { anchor = "bottom", size = { 34, 34 }, sprite = sprite "game_kit/art/star_on", active = false,
                      raycastTarget = false },
    },
  }
end

local function handToggle(name, picture, on)
  return toggle(name) { size = { 88, 88 }, color = "#00000000", isOn = on,
    box "face" { anchor = "stretch", color = "#FFF6E5", radius = 44, outline = 4, outlineColor = "#9B7EDE",
                 raycastTarget = false },
    image "hand" { anchor = "stretch", size = { -22, -22 }, sprite = picture, preserveAspect = true,
                   raycastTarget = false },
    box "check" { anchor = "stretch", size = { 10, 10 }, color = "#00000000", radius = 49, outline = 6,
                  outlineColor = "#FFC845", raycastTarget = false },
  }
end

local function curtain()
  return panel "CurtainRisesAndFallsPanel" { anchor = "stretch", active = false,
    image "dim" { anchor = "stretch", color = "#3B335566" },
    panel "CurtainRisesPanel" { anchor = "stretch",
      image "curtain" { anchor = "stretch", sprite = art "curtain", raycastTarget = false },
      image "mascot" { anchor = "bottom", y = 60, size = { 220, 220 }, sprite = art "mascot", raycastTarget = false },
      box "ready" { anchor = "center", y = 40, size = { 460, 96 }, color = "#FFF6E5", radius = 40,
        kit.label "text" { text = "准备好了吗？", icon = "note", anchor = "stretch", fontSize = 44 },
      },
    },
    panel "CurtainFallsPanel" { anchor = "stretch", active = false,
      image "light" { anchor = "center", y = 40, size = { 600, 600 }, sprite = art "light", raycastTarget = false },
      image "curtain" { anchor = "stretch", sprite = art "curtain", raycastTarget = false },
      image "mascot" { anchor = "center", y = -40, size = { 240, 240 }, sprite = art "mascot", raycastTarget = false },
      box "bow" { anchor = "top", y = -140, size = { 420, 96 }, color = "#FFF6E5", radius = 40,
        kit.label "text" { text = "弹完啦！", icon = "clap", anchor = "stretch", fontSize = 44 },
      },
    },
  }
end

return {
  pianoWaterfall = part(function(name, fields)
    local older = take(fields, "older", false)
    P = take(fields, "under", "")
    local controller = older and "PianoController" or "GRhythm_PianoWaterfallPianoController"
    local manager = older and "PianoGameMgr" or "GRhythm_PianoWaterfallPianoGameMgr"
    local flow = older and "WaterfallFlowMoved" or "GRhythm_PianoWaterfallFlowGameScript"
    local extra = {}
    if older then
      extra = {
        kit.label "Title" { tag = "PlayOnly", text = "", anchor = "top", y = -140, size = { 600, 56 }, fontSize = 36,
                            color = "#FFF6E5" },
        panel "KeyCount" { tag = "PlayOnly", anchor = "topLeft", x = 24, y = -190, size = { 330, 96 },
          kit.button "SubButton" { icon = "minus", anchor = "left", size = { 96, 96 }, color = "sky" },
          box "KeyNumBg" { anchor = "center", size = { 130, 56 }, color = "#FFF6E5", radius = 28, raycastTarget = false },
          kit.label "KeyNumText" { text = "键数15", anchor = "center", size = { 130, 56 }, fontSize = 30 },
          kit.button "AddButton" { icon = "plus", anchor = "right", size = { 96, 96 }, color = "sky" },
        },
        button "HandButton" { tag = "PlayOnly", anchor = "topRight", x = -24, y = -190, size = { 200, 96 },
                              color = "#00000000",
          box "face" { anchor = "stretch", color = "#FFF6E5", radius = 30, outline = 4, outlineColor = "#9B7EDE",
                       raycastTarget = false },
          image "LeftHandObj" { anchor = "left", x = 20, size = { 72, 72 }, sprite = pianoArt "hand_left",
                                preserveAspect = true, raycastTarget = false },
          image "RightHandObj" { anchor = "right", x = -20, size = { 72, 72 }, sprite = pianoArt "hand_right",
                                 preserveAspect = true, raycastTarget = false },
        },
        kit.dropdown "Input" { tag = "PlayOnly", choices = { "屏幕键盘", "真钢琴" }, anchor = "topLeft", x = 24,
                               y = -300,
                               size = { 300, 96 } },
      }
    else
      extra = {
        -- The top band, between the host's back and pause buttons: input, pause, points, hands.
        toggle "SelectPiano" { anchor = "topLeft", x = 206, y = -66, size = { 279, 88 }, color = "#00000000",
                               tag = "PlayOnly", isOn = true,
          box "track" { anchor = "stretch", color = "#FFFFFF", radius = 40, outline = 4, outlineColor = "#9B7EDE",
                        raycastTarget = false },
          image "SelectBg" (placed(70.5, 136, 76, { sprite = keyArt "select_mark" })),
          image "Piano" (placed(207.5, 120, 72, { sprite = keyArt "piano_off" })),
          image "KeyBoard" (placed(70.5, 120, 72, { sprite = keyArt "keyboard_on" })),
          -- On paper, to read over the night.
          box "TextBg" { anchor = "bottom", y = -34, size = { 120, 34 }, color = "#FFF6E5", radius = 17,
                         raycastTarget = false },
          text "Text" { anchor = "bottom", y = -34, size = { 279, 32 }, text = "无钢琴", fontSize = 24,
                        align = "center", color = ink, raycastTarget = false },
        },
        row "Hands" { tag = "PlayOnly", anchor = "topRight", x = -194, y = -66, size = { 280, 88 }, spacing = 8,
                      childForceExpandWidth = false,
          script "ToggleGroup" { allowSwitchOff = false },
          handToggle("LeftHand", pianoArt "hand_left", false),
          handToggle("BothHands", sprite "games/piano/playalong/art/both_hands", true),
          handToggle("RightHand", pianoArt "hand_right", false),
        },
      }
    end
    return panel(name) (rest(fields, {
      anchor = "stretch", size = { 0, 0 },
      -- Drawn for landscape: an edition held upright turns while the game is open (the scene's canvas does it there).
      older and {} or script "LandscapeWhileOpen" {},
      -- The keys follow the music; a child may also drag them sideways (the game manager, beside it, holds the
      -- following back meanwhile).
      script "ScrollRect" { content = at "Field/Content", viewport = at "Field", horizontal = true, vertical = false,
                            horizontalScrollbar = at "KeyMap" },
      -- The stage with its curtains drawn wide: the blocks fall anywhere over the keys, so nothing but the night
      -- lies behind them.
      image "stage" { anchor = "stretch", sprite = art "field", raycastTarget = false },
      -- The keys and the falling blocks: the blocks lie under the keys, so that a block runs into its key.
      -- The screen's width of the keys and blocks shows; the rest is clipped. They, the line, the counters and the
      -- controls are the play (`PlayOnly`): they wait under the host's end card.
      panel "Field" { tag = "PlayOnly", anchor = "stretch", script "RectMask2D" {},
        panel "Content" { anchor = "bottomLeft", pivot = { 0, 0 }, size = { WIDTH, 750 },
          panel "Zoom" { anchor = "bottomLeft", pivot = { 0, 0 }, size = { WIDTH, 750 },
            panel "Flow" { anchor = "bottomLeft", pivot = { 0, 0 }, y = LINE_Y, size = { 0, 0 },
              script(flow) {
                lineTransform = at "Line", block = at "Block",
                gameScoreText = at "ScoreBg/ScoreText", contentRt = at "Field/Content",
              },
            },
            kit.pianoKeys "PianoCom" { y = 4 },
          },
        },
      },
      -- The curtain's valance, over the blocks: they come out from under it.
      image "valance" { anchor = "top", size = { 1334, 120 }, sprite = art "valance", raycastTarget = false },
      image "Line" { tag = "PlayOnly", anchor = "bottom", y = LINE_Y, size = { 1334, 8 }, color = "#FFC845",
                     raycastTarget = false },
      block(),
      image "KeyMask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1334, 200 }, color = "#3B3355AA",
                        active = false,
        -- The words stand on a card of their own: ink on the dimmed black keys would not read.
        kit.card "hintCard" { anchor = "center", size = { 660, 150 }, color = "paper",
          image "mic" { anchor = "left", x = 20, size = { 130, 130 }, sprite = pianoArt "mic_piano", preserveAspect = true,
                        raycastTarget = false },
          kit.label "hint" { text = "用你的钢琴弹吧", icon = "piano", anchor = "center", x = 75, size = { 440, 56 },
                             fontSize = 32 },
        },
      },
      box "ScoreBg" { anchor = "top", x = older and 0 or 80, y = -20, size = { older and 300 or 220, 92 },
                      tag = "PlayOnly", color = "#FFF6E5", radius = 30,
        image "star" { anchor = "left", x = 14, size = { 64, 64 }, sprite = sprite "game_kit/art/star_on",
                       raycastTarget = false },
        text "ScoreText" { anchor = "right", x = -16, size = { older and 210 or 130, 64 }, text = older and "得分：0" or "0",
                           fontSize = older and 30 or 44, bold = true, align = "center", color = ink,
                           raycastTarget = false },
      },
      button "PauseButton" { tag = "PlayOnly", anchor = "top", x = older and 210 or -90, y = -20, size = { 92, 92 },
                             color = "#00000000",
        box "face" { anchor = "stretch", color = "#FFF6E5", radius = 46, outline = 4, outlineColor = ink,
                     raycastTarget = false },
        image "Pause" { anchor = "stretch", sprite = sprite "kit/art/icon_pause", preserveAspect = true, raycastTarget = false },
        image "Play" { anchor = "stretch", active = false, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
      },
      kit.button "BackButton" { icon = "previous", anchor = "topLeft", x = 80, y = -66, active = older },
      -- The whole piano in small, with a window over the keys shown: dragged, it takes the keys along (as does
      -- dragging the keys themselves).
      scrollbar "KeyMap" { anchor = "topRight", x = -20, y = older and -66 or -190, size = { 376, 88 },
                           tag = "PlayOnly", color = "#00000000",
        image "keys" { anchor = "stretch", size = { -8, -24 }, sprite = art "key_map", raycastTarget = false },
        panel "track" { anchor = "stretch",
          box "handle" { size = { 0, 0 }, color = "#FFC84555", radius = 14, outline = 5, outlineColor = "#FF7A6B",
                         raycastTarget = false },
        },
      },
      extra,
      -- Shown while paused and at the end: play on, again, or leave, on a card over a shade that dims the whole
      -- play, so that nothing of it peeks out half under the card or takes a touch meanwhile. The card holds its
      -- words too: the stage under them is as dark as they are. Put away, the shade waits above the screen. It
      -- sorts with the play, under the falling curtain and the host's controls.
      box "TopPanel" { anchor = "stretch", y = 760, color = "#3B3355AA", active = false, tag = "PlayOnly",
        kit.card "Card" { anchor = "top", y = -16, size = { 760, 180 }, color = "paper",
          kit.button "StartButton" { icon = "play", label = "继续", anchor = "top", x = -250, y = -16,
                                     size = { 220, 96 }, color = "grass" },
          kit.button "RestartButton" { icon = "again", label = "重来", anchor = "top", y = -16, size = { 220, 96 },
                                       color = "sky" },
          kit.button "Back2Button" { icon = "home", label = "退出", anchor = "top", x = 250, y = -16,
                                     size = { 220, 96 }, color = "coral" },
          kit.label "Hint" { text = "休息一下，准备好了就继续", anchor = "bottom", y = 14, size = { 560, 40 },
                             fontSize = 28, active = false },
        },
      },
      older and {} or curtain(),
      -- The controller finds the manager beside it on this node, and hands itself to the manager and the flow.
      script(manager) { _waterfallFlowMoved = at "Field/Content/Zoom/Flow" },
      script(controller) (older and {
        pianoCom = at "Field/Content/Zoom/PianoCom", scrollbarTrans = at "KeyMap",
        titleText = at "Title", keyNumText = at "KeyCount/KeyNumText",
        leftHandObj = at "HandButton/LeftHandObj", rightHandObj = at "HandButton/RightHandObj",
        handButton = at "HandButton", addButton = at "KeyCount/AddButton", subButton = at "KeyCount/SubButton",
        inputChoice = at "Input",
        backButton = at "BackButton", back2Button = at "TopPanel/Card/Back2Button",
        restartButton = at "TopPanel/Card/RestartButton", pauseButton = at "PauseButton",
        startButton = at "TopPanel/Card/StartButton", topPanelRt = at "TopPanel", hintObj = at "TopPanel/Card/Hint",
      } or {
        pianoCom = at "Field/Content/Zoom/PianoCom", scrollbarTrans = at "KeyMap",
        CurtainRisesAndFallsPanel = at "CurtainRisesAndFallsPanel",
        CurtainRisesPanel = at "CurtainRisesAndFallsPanel/CurtainRisesPanel",
        CurtainFallsPanel = at "CurtainRisesAndFallsPanel/CurtainFallsPanel",
        lightObj = at "CurtainRisesAndFallsPanel/CurtainFallsPanel/light",
        selectPianoToggle = at "SelectPiano", selectPianoBgRect = at "SelectPiano/SelectBg",
        selectPianoText = at "SelectPiano/Text", keyboardImg = at "SelectPiano/KeyBoard",
        pianoImg = at "SelectPiano/Piano",
        notSelectkeyboardSprite = keyArt "keyboard_off", selectkeyboardSprite = keyArt "keyboard_on",
        notSelectPianoSprite = keyArt "piano_off", selectPianoSprite = keyArt "piano_on",
        leftHandToggle = at "Hands/LeftHand", rightHandToggle = at "Hands/RightHand",
        bothHandsToggle = at "Hands/BothHands", maskObj = at "KeyMask",
        backButton = at "BackButton", back2Button = at "TopPanel/Card/Back2Button",
        restartButton = at "TopPanel/Card/RestartButton", pauseButton = at "PauseButton",
        startButton = at "TopPanel/Card/StartButton", topPanelRt = at "TopPanel", hintObj = at "TopPanel/Card/Hint",
      }),
    }))
  end),
}
