-- The drum practice: the drum score panel under the teacher's video, the running score, and for the scene the top
-- bar with the way back and the score's name. `kit.drumPractice "Name" { under = "Name/" }` builds it under a
-- scene's canvas; as a template of its own it is the root ("under" empty).

local art = function(name) return sprite("zqgame/sprites/" .. name) end
local ink = "#3B3355"

-- The score, its cursor and its controls belong to the run (`PlayOnly`): they wait under the result card.
local play = "PlayOnly"

local function strip(name)
  -- A strip's origin is the panel's left edge at its middle; the panel moves it to the left as the score plays.
  return panel(name) { tag = play, anchor = "bottomLeft", pivot = { 0, 0.5 }, size = { 0, 0 } }
end

local drumPanel = part(function(name, fields)
  return panel(name) (rest(fields, {
    anchor = "stretch",
    -- The band the staff and the words lie on, paper over the video so both read.
    box "Band" { tag = play, anchor = "stretchX", y = -40, size = { 0, 420 }, color = "#FFF6E5D8",
                 raycastTarget = false },
    strip "MoveBGParent",
    panel "LineParent" { tag = play, anchor = "stretch" },
    panel "BeatParent" { tag = play, anchor = "bottomLeft", size = { 0, 0 } },
    panel "CursorParent" { tag = play, anchor = "left", pivot = { 0, 0.5 }, size = { 77, 704 },
      image "EffectIma" { size = { 446, 446 }, sprite = art "glow", color = "#FFFFFF00", raycastTarget = false },
      image "DrumBG" { y = -141, size = { 234, 336 }, sprite = art "drum_bg", color = "#FFFFFFB0", raycastTarget = false },
    },
    strip "ChoreParent", strip "LyricsParent", strip "DrumBeatParent",
    image "CursorImage" { tag = play, anchor = "left", size = { 24, 300 }, sprite = art "cursor",
                          raycastTarget = false },
    panel "CollisionPoint" { anchor = "left", x = 464, size = { 2, 2 } },
    panel "EffectParent" { anchor = "stretch",
      image "EffectBGImage" { anchor = "stretch", color = "#FFF6E580", raycastTarget = false, active = false },
    },
    kit.slider "Slider" { tag = play, anchor = "bottom", y = 24, size = { 640, 88 }, value = 0, color = "sun",
                          onValueChanged = call("DrumGameManager", "SliderController") },
    panel "ButtonParent" { tag = play, anchor = "bottomRight", x = -20, y = 16, size = { 240, 104 },
      kit.button "ControllerButton" { anchor = "left", size = { 112, 104 }, icon = "play", color = "sun" },
      kit.button "Restart" { anchor = "right", size = { 112, 104 }, icon = "again", color = "sky" },
      panel "StartOrPauseBtn" { active = false, size = { 0, 0 },
        text "Text" { text = "开始", fontSize = 24, color = "#00000000", raycastTarget = false } },
    },
    script "DrumGameManager" {},
  }))
end)

-- The top of a stand-alone drum or djembe scene: the way back and the score's name, with any further buttons given
-- as children (`kit.drumTopBar "TopBar" { kit.button "ModeButton" {...} }`).
local topBar = part(function(name, fields)
  local more = {}
  for i, child in ipairs(fields) do
    more[#more + 1] = child
    fields[i] = nil
  end
  local body = { anchor = "top", pivot = { 0.5, 1 }, size = { 1334, 130 },
    kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66 },
    panel "TitleBox" { anchor = "top", y = -64, size = { 520, 84 },
      box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 30, raycastTarget = false },
      image "icon" { anchor = "left", x = 50, size = { 52, 52 }, sprite = sprite "kit/art/icon_drum",
                     preserveAspect = true, raycastTarget = false },
      text "Title" { anchor = "stretch", x = 30, size = { -100, 0 }, text = "", fontSize = 38, bold = true,
                     align = "center", color = ink, raycastTarget = false },
    },
  }
  for _, child in ipairs(more) do body[#body + 1] = child end
  return panel(name) (rest(fields, body))
end)

-- The running score at the foot of a practice: a star and the points.
local scoreBox = part(function(name, fields)
  return panel(name) (rest(fields, { tag = play, anchor = "bottomLeft", x = 20, y = 16, size = { 230, 96 },
    box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 30, raycastTarget = false },
    image "star" { anchor = "left", x = 46, size = { 60, 60 }, sprite = art "tip_perfect", raycastTarget = false },
    text "ScoreText" { anchor = "stretch", x = 40, size = { -100, 0 }, text = "0", fontSize = 44, bold = true,
                       align = "center", color = ink, raycastTarget = false },
  }))
end)

return {
  drumPanel = drumPanel,
  drumTopBar = topBar,
  drumScoreBox = scoreBox,

  drumPractice = part(function(name, fields)
    local under = take(fields, "under", "")
    local function at(path) return node(under .. path) end
    return panel(name) (rest(fields, {
      anchor = "stretch",
      -- It takes the touches that fall beside every control: on a scene of its own, a tap shows the controls.
      kit.backdrop "stage" { raycastTarget = true },
      panel "VideoPlayer" { anchor = "bottom", pivot = { 0.5, 0 }, y = 260, size = { 1334, 750 }, active = false,
        script "MediaPlayer" {},
        script "VideoDisplay" { player = at "VideoPlayer", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
        script "BITVideoPlayer" { _mediaPlayer = at "VideoPlayer", _displayUGUI = at "VideoPlayer" },
      },
      drumPanel "DrumGamePanel" {},
      scoreBox "ScoreBox" {},
      topBar "TopContent" {},
      script "DrumGameObjectPool" {},
      script "DrumObjectPool" {},
      script "DrumGamePractice" {
        _drumGamePanel = at "DrumGamePanel", _drumGameObject = at "DrumGamePanel", scoreContentNode = at "ScoreBox",
        _scoreText = at "ScoreBox/ScoreText", _videoPlayer = at "VideoPlayer", _videoPlayerNode = at "VideoPlayer",
        backObj = at "TopContent/BackButton", playObj = at "DrumGamePanel/ButtonParent/ControllerButton",
        topContentObj = at "TopContent", titleText = at "TopContent/TitleBox/Title",
      },
    }))
  end),
}
