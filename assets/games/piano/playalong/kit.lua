-- The grand-staff play-along games, one part for both generations: the score on a framed music stand, the keys
-- below it, the progress, hand and play buttons above it, the count-down and the "get ready" cover, the video of
-- the video parts, and the end panel with its four rows of stars. The newer game adds the piano-or-keys switch, the
-- recording's camera picture and the preview of the take. `kit.playAlong "Name" { newer = true }` builds one.

local art = function(name) return sprite("games/piano/playalong/art/" .. name) end
local kitArt = function(name) return sprite("game_kit/art/" .. name) end
local ink = "#3B3355"
-- Node paths run from the template's root: the part's own node when it is the root, else below it (the scene).
local P = ""
local function at(path) return node(P .. path) end

local function themed(name) return { art(name .. "_1"), art(name .. "_2"), art(name .. "_3"), art(name .. "_4") } end

local function starRow(name, y, icon)
  local stars = {}
  for i = 1, 5 do
    stars[#stars + 1] = image("star" .. i) { anchor = "left", x = 60 + 62 * i, size = { 52, 52 },
                                             sprite = kitArt "star_off", raycastTarget = false }
  end
  return panel(name) { anchor = "top", y = y, size = { 440, 58 },
    image "icon" { anchor = "left", x = 30, size = { 54, 54 }, sprite = art(icon), preserveAspect = true,
                   raycastTarget = false },
    stars,
  }
end

local function rowStars(row)
  local list = {}
  for i = 1, 5 do list[i] = at("GameOverPanel/StarPanel/" .. row .. "/star" .. i) end
  return list
end

local function handButton(name, picture, ring)
  return button(name) { size = { 92, 92 }, sprite = art "round_button",
    -- The ring marks the chosen hands; it starts on "both hands", as their first child.
    ring and image "YellowCircle" { anchor = "stretch", size = { 14, 14 }, sprite = art "ring", raycastTarget = false } or {},
    image "hand" { anchor = "stretch", size = { -18, -18 }, sprite = picture, preserveAspect = true,
                   raycastTarget = false },
  }
end

local function endPanel()
  return image "GameOverPanel" { anchor = "stretch", sprite = art "end_bg_1", active = false,
    -- Thrown only for a play that earned a star.
    image "Confetti" { anchor = "stretch", sprite = art "end_confetti", active = false, raycastTarget = false },
    panel "StarPanel" { anchor = "left", x = 200, y = 197, size = { 460, 236 },
      starRow("Rhythm", 0, "row_rhythm"), starRow("Pitch", -58, "row_pitch"),
      starRow("Completion", -116, "row_completion"), starRow("Total", -174, "row_total"),
    },
    panel "ScoreCard" { anchor = "right", x = -200, y = 190, size = { 380, 230 },
      box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 40, raycastTarget = false },
      kit.label "caption" { text = "总分", anchor = "top", y = -30, size = { 300, 48 }, fontSize = 34 },
      text "TotalScore" { anchor = "center", y = -20, size = { 320, 140 }, text = "0", fontSize = 110, bold = true,
                          align = "center", color = ink, raycastTarget = false },
    },
    -- The played score, scrollable, with each note in its result colour.
    panel "ScoreView" { anchor = "bottom", y = 132, size = { 1240, 320 },
      box "face" { anchor = "stretch", color = "#FFFFFFDD", radius = 26, raycastTarget = false },
      panel "MnLayer" { anchor = "stretch", size = { -20, -10 } },
    },
    kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66, active = false },
    kit.button "ShareButton" { icon = "share", label = "分享", anchor = "bottom", x = -320, y = 24, color = "berry" },
    kit.button "OnceAgainButton" { icon = "again", label = "再弹一次", anchor = "bottom", y = 24, color = "sky" },
    kit.button "NextGameButton" { icon = "next", label = "继续", anchor = "bottom", x = 320, y = 24, color = "grass" },
  }
end

local function switchType()
  return panel "SwitchType" { tag = "PlayOnly", anchor = "bottomLeft", x = 4, y = 112, size = { 230, 92 },
    button "bg" { anchor = "stretch", sprite = art "switch_track",
      image "switch_bg" { size = { 100, 80 }, x = -68.5, sprite = art "switch_mark", raycastTarget = false },
      image "piano" { size = { 84, 64 }, x = -68.5, sprite = sprite "game_kit/piano/art/piano_on", raycastTarget = false },
      image "keyboard" { size = { 84, 64 }, x = 68.5, sprite = sprite "game_kit/piano/art/keyboard_off",
                         raycastTarget = false },
    },
  }
end

local function recordPanel()
  return panel "Record" { size = { 104, 70 }, active = false,
    box "frame" { anchor = "stretch", color = ink, radius = 12, raycastTarget = false },
    rawImage "camera" { anchor = "stretch", size = { -8, -8 }, color = "#FFFFFF", raycastTarget = false },
    image "dot" { anchor = "topRight", x = -6, y = -6, size = { 20, 20 }, sprite = art "rec_dot", raycastTarget = false },
  }
end

local function videoResult()
  local function small(name, x, icon)
    return kit.button(name) { icon = icon, anchor = "bottom", x = x, y = 20, size = { 104, 104 } }
  end
  return panel "VideoResult" { anchor = "stretch", active = false,
    panel "PlayPreviewVideo" { anchor = "stretch" },
    -- The panel's own row of actions; the preview above offers the same ones.
    panel "btns" { anchor = "stretch", active = false,
      small("next", -450, "next"), small("save", -270, "save"), small("continue", -90, "play"),
      small("submit", 90, "check"), small("share", 270, "share"), small("replay", 450, "again"),
    },
  }
end

return {
  playAlong = part(function(name, fields)
    local newer = take(fields, "newer", false)
    P = take(fields, "under", "")
    local gameScript = newer and "NewPianoGameMusicPlay" or "PianoGameMusicPlay"
    local endScript = newer and "NewPianoGameEnd" or "PianoGameEnd"
    return panel(name) (rest(fields, {
      anchor = "stretch", size = { 0, 0 },
      -- Drawn for landscape: an edition held upright turns while the game is open.
      script "LandscapeWhileOpen" {},
      image "GameBg" { anchor = "stretch", sprite = art "room", raycastTarget = false },
      -- The top row: the host's buttons keep the left corner.
      image "SliderBg" { tag = "PlayOnly", anchor = "top", y = -42, size = { 380, 40 }, sprite = art "slider_bg_1",
                         raycastTarget = false,
        image "Slider" { anchor = "stretch", size = { -8, -8 }, sprite = art "slider_1", filled = "horizontal",
                         fillAmount = 0, raycastTarget = false },
      },
      -- The controls, in a column right of the stand, clear of the host's corners and of the toasts.
      -- Stacked from the bottom, below the host's play control. The progress and the controls wait under the end card.
      column "Controls" { tag = "PlayOnly", anchor = "bottomRight", x = -14, y = 4, size = { 104, 580 }, spacing = 2,
        childAlignment = 7, childForceExpandWidth = false, childForceExpandHeight = false,
        button "AgainButton" { size = { 92, 92 }, sprite = art "again",
          image "ResetBg" { anchor = "stretch", sprite = art "button_face_1", raycastTarget = false, active = false },
        },
        button "PauseButton" { size = { 92, 92 }, sprite = art "pause",
          image "PauseBg" { anchor = "stretch", sprite = art "button_face_1", raycastTarget = false, active = false },
        },
        handButton("LeftHand", sprite "games/piano/art/hand_left"),
        handButton("BothHands", art "both_hands", true),
        handButton("RightHand", sprite "games/piano/art/hand_right"),
        newer and { recordPanel() } or {},
      },
      -- The music stand, wider than the end card: it goes with the play.
      panel "Board" { tag = "PlayOnly", anchor = "stretch", size = { -130, -120 }, x = -65, y = -60,
        panel "StaveBackGround" { anchor = "stretch", size = { 0, -220 }, y = 110,
          image "PianoBg" { anchor = "stretch", size = { -40, -8 }, sprite = art "stand_frame", raycastTarget = false },
          image "YinfuMask" { anchor = "stretch", size = { -100, -40 }, color = "#FFFFFF", raycastTarget = false,
            script "RectMask2D" {} },
          panel "StaveLayer" { anchor = "stretch", size = { -100, -73 }, y = -22.5,
            image "MnLayerMask" { anchor = "stretch", color = "#FFFFFF00", script "RectMask2D" {},
              panel "mnLayer" { anchor = "stretch", script "MusicalNotationGameLayer" { signaturesStay = true } },
              script "MusicalNotationGamePractice" { mnLayer = at "Board/StaveBackGround/StaveLayer/MnLayerMask/mnLayer", needInitMidiPlayer = false },
            },
          },
          panel "StaveLeft" { anchor = "left", x = 60, size = { 10, 10 } },
          text "Title" { anchor = "top", y = -26, size = { 600, 44 }, text = "跟着乐谱弹一弹", fontSize = 30,
                         bold = true, align = "center", color = ink, raycastTarget = false,
    image "icon" { anchor = "left", size = { 42, 42 }, sprite = sprite "kit/art/icon_piano", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
        },
        -- The video of the video parts: the whole stand, or a corner above the score.
        panel "VideoPanel" { anchor = "stretch", size = { -80, -228 }, y = 114, active = false,
          script "MediaPlayer" {},
          panel "VideoMask" { anchor = "topRight", x = -24, y = -24, size = { 300, 169 },
            box "frame" { anchor = "stretch", size = { 12, 12 }, color = ink, radius = 14, raycastTarget = false },
          },
          panel "Display" { anchor = "stretch",
            script "VideoDisplay" { player = at "Board/VideoPanel", scaleMode = ScaleMode.ScaleToFit,
                                    raycastTarget = false },
          },
        },
      },
      -- The keys.
      panel "Keyborad" { anchor = "bottom", y = 8, size = { 840, 189 },
        kit.pianoKeyboard "Keyboard" { anchor = "center", size = { 840, 189 } },
        image "KeyboardMask" { anchor = "stretch", color = "#FFF6E5F0", active = false,
          image "piano" { size = { 300, 183 }, sprite = sprite "games/piano/art/mic_piano", raycastTarget = false },
        },
      },
      image "ScoreBg" { tag = "PlayOnly", anchor = "bottomLeft", x = 4, y = 12, size = { 230, 92 }, sprite = art "score_ribbon_1",
                        raycastTarget = false,
        -- The star and the number side by side on the ribbon's body, clear of its notched ends and of each other.
        image "star" { anchor = "left", x = 26, size = { 56, 56 }, sprite = kitArt "star_on", raycastTarget = false },
        text "ScoreText" { anchor = "right", x = -32, size = { 116, 64 }, text = "0", fontSize = 44, bold = true,
                           align = "center", color = ink, raycastTarget = false },
      },
      -- The reward star rises left of the keys, under the stand, and flies down to the points: from over the
      -- staves it covered the first notes and their words.
      panel "StarPosition" { anchor = "bottomLeft", x = 120, y = 160, size = { 10, 10 } },
      panel "StarEndPoint" { anchor = "bottomLeft", x = 58, y = 58, size = { 10, 10 } },
      newer and { switchType() } or {},
      -- The cover before play, and the count-down over it; wider than the end card, the cover waits under it.
      panel "MaskPanel" { tag = "PlayOnly", anchor = "stretch", size = { -130, -330 }, x = -65, y = 45,
        image "MaskPanelBg" { anchor = "stretch", size = { -40, -8 }, sprite = art "ready_1", raycastTarget = false },
        image "MaskPanelBg1" { anchor = "stretch", size = { -40, -8 }, sprite = art "ready_1", raycastTarget = false },
      },
      image "CountDownBg" { size = { 300, 300 }, color = "#FFF6E5EE", active = false,
        image "CountNum" { anchor = "stretch", size = { -40, -40 }, sprite = art "count_3", preserveAspect = true,
                           raycastTarget = false },
      },
      -- The way back stands over the stand and the cover, which reach up beside it, and under the end card.
      kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66, active = false },
      endPanel(),
      panel "MusicScoreParent" { anchor = "top", y = -4, size = { 1300, 130 } },
      panel "ResultParent" { anchor = "stretch" },
      newer and { videoResult() } or {},
      script(gameScript) {
        MnLayerMask = at "Board/StaveBackGround/StaveLayer/MnLayerMask",
        keyboardManager = at "Keyborad/Keyboard", keyborad = at "Keyborad",
        keyboardMaskObj = at "Keyborad/KeyboardMask",
        backButton = at "BackButton",
        pauseButton = at "Controls/PauseButton", againButton = at "Controls/AgainButton",
        leftHand = at "Controls/LeftHand", bothHands = at "Controls/BothHands", rightHand = at "Controls/RightHand",
        scoreText = at "ScoreBg/ScoreText", gameOverPanel = at "GameOverPanel",
        countDownBg = at "CountDownBg", countNum = at "CountDownBg/CountNum",
        countSpriteArr = { art "count_3", art "count_2", art "count_1" },
        pauseSprite = { art "pause", art "play" },
        spaceMode = { art "again", art "again_4", art "pause_4", art "pause" },
        maskbgSprite = themed "ready",
        maskPanel = at "MaskPanel", maskPanelBg = at "MaskPanel/MaskPanelBg",
        maskPanelBg1 = at "MaskPanel/MaskPanelBg1",
        gameBg = at "GameBg", pianoBg = at "Board/StaveBackGround/PianoBg",
        slider = at "SliderBg/Slider", sliderBg = at "SliderBg",
        pauseBg = at "Controls/PauseButton/PauseBg", resetBg = at "Controls/AgainButton/ResetBg", scoreBg = at "ScoreBg",
        staveLayer = at "Board/StaveBackGround/StaveLayer", mnLayer = at "GameOverPanel/ScoreView/MnLayer",
        staveBackGround = at "Board/StaveBackGround",
        starposition = at "StarPosition", starEndPoint = at "StarEndPoint",
        starSprite = kitArt "star_on",
        VideoPanel = at "Board/VideoPanel", videoMask = at "Board/VideoPanel/VideoMask",
        display = at "Board/VideoPanel/Display", title = at "Board/StaveBackGround/Title",
        yinfuMask = at "Board/StaveBackGround/YinfuMask", staveleft = at "Board/StaveBackGround/StaveLeft",
        starPanel = at "GameOverPanel/StarPanel",
        selectPianoSprite = sprite "game_kit/piano/art/piano_on",
        notSelectPianoSprite = sprite "game_kit/piano/art/piano_off",
        selectKeyboardSprite = sprite "game_kit/piano/art/keyboard_on",
        notSelectKeyboardSprite = sprite "game_kit/piano/art/keyboard_off",
        sliderBgSprites = themed "slider_bg", sliderSprites = themed "slider",
        themePauseSprites = themed "button_face", lineSprites = themed "cursor",
        scoreSprites = themed "score_ribbon",
        lineSpaceHeight = 20, cursorOffset = 220, beatNoteWidth = 90,
      },
      script(endScript) {
        beatStarArr = rowStars "Rhythm", pitchStarArr = rowStars "Pitch", endStarArr = rowStars "Completion",
        totalStarArr = rowStars "Total",
        playStarSprite = { kitArt "star_off", kitArt "star_on" },
        totalStarSprite = { art "big_star_off", art "big_star_on" },
        gameEndGg = themed "end_bg",
        backButton = at "GameOverPanel/BackButton", shareButton = at "GameOverPanel/ShareButton",
        onceAgainButton = at "GameOverPanel/OnceAgainButton", nextGameButton = at "GameOverPanel/NextGameButton",
        totalScore = at "GameOverPanel/ScoreCard/TotalScore", confetti = at "GameOverPanel/Confetti",
      },
    }))
  end),
}
