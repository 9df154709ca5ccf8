-- The djembe practice: the djembe score under the teacher's video, the running score and the four-second count-down.
-- `kit.djembePractice "Name" { under = "Name/" }` builds it inside a scene; as a template of its own it is the root
-- ("under" empty). The score band is the bottom of the practice; the practice sets its height by what it shows.

local ink = "#3B3355"
local art = function(name) return sprite("drumdjembe/art/" .. name) end

local djembePractice = part(function(name, fields)
  local under = take(fields, "under", "")
  local function at(path) return node(under .. path) end
  return panel(name) (rest(fields, {
    anchor = "stretchX", pivot = { 0.5, 0 }, y = 0, size = { 0, 750 },
    panel "VideoPlayer" { anchor = "stretch", active = false,
      script "MediaPlayer" {},
      script "VideoDisplay" { player = at "VideoPlayer", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
      script "BITVideoPlayer" { _mediaPlayer = at "VideoPlayer", _displayUGUI = at "VideoPlayer" },
    },
    panel "DrumDjembeLayer" { anchor = "stretchX", pivot = { 0.5, 0 }, y = 0, size = { 0, 300 },
      -- The paper the score is written on: a band across the middle of the layer, as high as the beats with their
      -- hands, so that the scene round it (its meadow, its drum) shows in full colour.
      box "Band" { tag = "PlayOnly", anchorMin = { 0, 0.5 }, anchorMax = { 1, 0.5 }, size = { 0, 290 },
                   color = "#FFF6E5E0", radius = 0, raycastTarget = false },
      image "cursorNode" { tag = "PlayOnly", anchor = "left", pivot = { 0.5, 0.5 }, size = { 28, 240 },
                           sprite = art "cursor", raycastTarget = false },
      script "DrumDjembeLayer" {},
    },
    kit.drumScoreBox "ScoreBox" {},
    panel "Countdown" { anchor = "center", size = { 260, 260 }, active = false,
      image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                     raycastTarget = false },
      text "Number" { anchor = "stretch", text = "4", fontSize = 140, bold = true, align = "center", color = ink,
                      raycastTarget = false },
    },
    script "DrumDjembePractice" {
      drumLayerObject = at "DrumDjembeLayer", drumDjembeLayer = at "DrumDjembeLayer", scoreNode = at "ScoreBox",
      scoreText = at "ScoreBox/ScoreText", _videoPlayer = at "VideoPlayer", _videoPlayerNode = at "VideoPlayer",
      countdownContentNode = at "Countdown", countdownText = at "Countdown/Number",
    },
  }))
end)

-- A switch of the settings panel: a track whose knob ("Background/handle") the scene moves right when on.
local switch = part(function(name, fields)
  local icon = take(fields, "icon", "note")
  local on = take(fields, "on", false)
  return image(name) (rest(fields, { size = { 300, 96 }, color = "#00000000",
    image "icon" { anchor = "left", x = 44, size = { 72, 72 }, sprite = sprite("kit/art/icon_" .. icon),
                   preserveAspect = true, raycastTarget = false },
    box "Background" { anchor = "right", x = -70, size = { 120, 64 }, color = "#7BD389", radius = 32,
                       outline = 4, outlineColor = "#3B335533",
      circle "handle" { size = { 52, 52 }, x = on and 18 or -18, color = "#FFFFFF", raycastTarget = false },
    },
    script "Toggle" { isOn = on },
  }))
end)

-- A display to choose: a card with its picture and its words ("Label"), which the server may rename.
local modeCard = part(function(name, fields)
  local picture = take(fields, "picture", "kit/art/icon_notes")
  local label = take(fields, "label", "")
  local fill = take(fields, "color", "#7CC8F2")
  -- The card's path from the template's root, for its check mark.
  local path = take(fields, "path", name)
  return image(name) (rest(fields, { size = { 300, 330 }, color = "#00000000",
    box "shadow" { anchor = "stretch", y = -6, color = "#3B335533", radius = 36, softness = 12, raycastTarget = false },
    box "face" { anchor = "stretch", color = "#FFFFFF", radius = 30, outline = 5, outlineColor = fill },
    box "check" { anchor = "stretch", size = { -10, -10 }, color = fill .. "55", radius = 26, raycastTarget = false },
    image "picture" { anchor = "top", y = -30, size = { 170, 170 }, sprite = sprite(picture), preserveAspect = true,
                      raycastTarget = false },
    text "Label" { anchor = "bottom", y = 20, size = { 280, 100 }, text = label, fontSize = 32, bold = true,
                   align = "center", color = ink, raycastTarget = false },
    script "Toggle" { isOn = false, graphic = node(path .. "/check") },
  }))
end)

-- The play button of a stand-alone scene, with its play and pause pictures; the scene shows one of them.
local playButton = part(function(name, fields)
  return kit.button(name) (rest(fields, { size = { 112, 104 }, color = "grass",
    image "Play" { size = { 76, 76 }, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
    image "Pause" { size = { 76, 76 }, sprite = sprite "kit/art/icon_pause", preserveAspect = true, active = false,
                    raycastTarget = false },
  }))
end)

-- The drum the score is struck on, standing at the foot of a stand-alone scene.
local stand = part(function(name, fields)
  return image(name) (rest(fields, { anchor = "bottomLeft", x = 533, y = 92, size = { 120, 156 },
                                     sprite = art "djembe", preserveAspect = true, raycastTarget = false }))
end)

return { djembePractice = djembePractice, djembeSwitch = switch, djembeModeCard = modeCard,
         djembeStand = stand, djembePlayButton = playButton }
