-- The cursor fish's strip: the sea, the string lines, the strip's four moving rows, the cursor with the big fish
-- that takes each beat, the stars of a right beat, the progress slider and the count-down shell.
-- `kit.fishStrip "Name" { demo = true }` builds the demo strip, which judges every beat by itself.

-- How far a practice lowers its strip, so that the chord cards over a ukulele's four strings clear the corner buttons
-- a host lays over the screen's top.
local kCardsBelowCorners = 30

local art = function(name) return sprite("grhythm_cursorfishgame/sprites/sprites/" .. name) end
local ink = "#3B3355"

local function row(name)
  -- A row's origin is the strip's left edge at its middle; the strip moves the row to the left as it plays.
  return panel(name) { anchor = "left", pivot = { 0, 0.5 }, size = { 0, 0 } }
end

local function stars()
  local places = { { -70, 110 }, { -10, 150 }, { 60, 120 }, { -100, -40 }, { 50, -100 }, { 90, 40 } }
  local list = {}
  for i, p in ipairs(places) do
    list[i] = image("Star" .. i) { x = p[1], y = p[2], size = { 56, 56 }, sprite = art "star", color = "#FFFFFF00",
                                   raycastTarget = false }
  end
  -- Round the cursor, where the big fish takes the beat.
  return panel "Stars" { anchor = "left", x = 500, size = { 10, 10 }, list }
end

local function smallFish()
  return panel "FishParent" { anchor = "stretch",
    image "Fish1" { anchor = "bottomLeft", x = 200, y = 150, size = { 80, 50 }, sprite = art "small_fish", raycastTarget = false },
    image "Fish2" { anchor = "bottomLeft", x = 900, y = 120, size = { 80, 50 }, sprite = art "small_fish", raycastTarget = false },
  }
end

-- `drop` lowers the strings, the chord cards and the words by that much, the slider and the buttons at the foot
-- staying where they are.
local fishStrip = part(function(name, fields)
    local demo = take(fields, "demo", false)
    local drop = take(fields, "drop", 0)
    local layer = demo and "CourseFishDemoGameLayer" or "CourseFishGameLayer"
    return panel(name) (rest(fields, {
      size = { 1334, 750 }, y = -drop,
      image "Bubble" { anchor = "stretch", sprite = art "bubbles", color = "#FFFFFFAA",
                          raycastTarget = false },
      -- The band the strings and the words lie on, paper over the sea or a lesson's video so both read.
      box "Band" { anchor = "stretchX", y = -28, size = { -40, 316 }, color = "#FFF6E5C8", radius = 40,
                   raycastTarget = false },
      panel "LineParent" { anchor = "stretch" },
      row "MeasureParent", row "ChoreParent", row "LyricsParent", row "BeatParent",
      box "CursorImage" { anchor = "left", x = 500, size = { 28, 150 }, color = "#FFC84599", radius = 14,
                          raycastTarget = false },
      panel "CollisionPoint" { anchor = "left", x = 500, size = { 2, 2 } },
      image "Minions" { anchor = "left", x = 372, y = -2, size = { 220, 160 }, sprite = art "big_fish",
                        raycastTarget = false,
        image "Image" { anchor = "right", x = -10, size = { 120, 120 }, sprite = art "spot", color = "#FFFFFF00",
                        raycastTarget = false },
      },
      stars(),
      smallFish(),
      panel "EffectParent" { anchor = "stretch",
        image "EffectBGImage" { anchor = "stretch", color = "#FFF6E580", raycastTarget = false, active = false },
      },
      kit.slider "Slider" { anchor = "bottom", y = 28 + drop, size = { 640, 88 }, value = 0, color = "sky" },
      panel "ButtonParent" { anchor = "bottomRight", x = -20, y = 20 + drop, size = { 230, 104 }, active = false,
        kit.button "StartOrPauseBtn" { anchor = "left", size = { 104, 104 }, icon = "play",
          text "Text" { anchor = "stretch", text = "开始", fontSize = 1, color = "#00000000", raycastTarget = false } },
        kit.button "Restart" { anchor = "right", size = { 104, 104 }, icon = "again" },
      },
      -- The strip's own pools: nodes that leave the view wait here, hidden, for the next that comes in.
      panel "Pools" { anchor = "stretch",
        script "CursorFishGameObjectPool" {},
        script "CursorFishObjectPool" {},
      },
      script(layer) {},
    }))
  end)

return {
  fishStrip = fishStrip,

  -- A practice round the strip: the sea, the guide video behind the score, the strip, the running score, and for
  -- the listening practice the camera button with its small picture of the child.
  fishPractice = part(function(name, fields)
    local demo = take(fields, "demo", false)
    -- Node paths run from the template's root: the practice's own node when it is the root, else below it.
    local under = take(fields, "under", "")
    local function at(path) return node(under .. path) end
    local practice = demo and "CursorFishDemoGamePractice" or "CursorFishGamePractice"
    local strip = demo and "CourseDemoFishGame" or "CourseFishGame"
    local camera, cameraBehind = {}, {}
    if not demo then
      -- Without a guide video the camera's picture fills the screen behind the score.
      cameraBehind = {
        rawImage "videoRecordDisplayBg" { anchor = "stretch", color = "#FFFFFFB0", raycastTarget = false, active = false },
      }
      camera = {
        -- Right of the host's back button, a finger's breadth clear of it, and above the chord cards that pass under
        -- the top band: nothing of the play lies under it.
        panel "videoRecordDispalyNode" { anchor = "topLeft", pivot = { 0, 1 }, x = 228, y = -20, size = { 200, 112 },
                                         active = false,
          box "frame" { anchor = "stretch", size = { 12, 12 }, color = ink, radius = 16, raycastTarget = false },
          rawImage "camera" { anchor = "stretch", color = "#FFFFFF", raycastTarget = false },
          circle "Dot" { anchor = "topRight", x = -14, y = -14, size = { 26, 26 }, color = "#FF7A6B", raycastTarget = false },
        },
        kit.button "CaptureButton" { tag = "PlayOnly", anchor = "bottomRight", x = -20, y = 16, size = { 120, 104 },
                                     picture = "kit/art/icon_camera", color = "berry" },
      }
    end
    return panel(name) (rest(fields, {
      anchor = "stretch",
      image "Sea" { anchor = "stretch", sprite = art "sea", raycastTarget = false },
      panel "VideoPlayer" { anchor = "top", pivot = { 0.5, 1 }, size = { 640, 360 }, active = false,
        script "MediaPlayer" {},
        script "VideoDisplay" { player = at "VideoPlayer", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
        script "BITVideoPlayer" { _mediaPlayer = at "VideoPlayer", _displayUGUI = at "VideoPlayer" },
      },
      cameraBehind,
      -- The strip, the running score and the camera button belong to the run: they wait under the result panel.
      -- The strings stand low enough that the chord cards above them pass below the host's corner buttons.
      fishStrip(strip) { demo = demo, anchor = "center", drop = kCardsBelowCorners, tag = "PlayOnly" },
      camera,
      -- The demo scores nothing: its box stays hidden.
      panel "ScoreBox" { tag = "PlayOnly", anchor = "bottomLeft", x = 20, y = 16, size = { 230, 96 }, active = not demo,
        box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 30, raycastTarget = false },
        image "star" { anchor = "left", x = 46, size = { 60, 60 }, sprite = art "star", raycastTarget = false },
        text "ScoreText" { anchor = "stretch", x = 40, size = { -100, 0 }, text = "0", fontSize = 44, bold = true,
                           align = "center", color = ink, raycastTarget = false },
      },
      script(practice) {
        [demo and "CourseFishDemoGameObject" or "CourseFishGameObject"] = at(strip),
        scoreNode = at "ScoreBox", scoreText = at "ScoreBox/ScoreText",
        _videoPlayer = at "VideoPlayer", _videoPlayerNode = at "VideoPlayer",
        captureButton = not demo and at "CaptureButton" or nil,
        videoRecordDot = not demo and at "videoRecordDispalyNode/Dot" or nil,
        videoRecordDispalyNode = not demo and at "videoRecordDispalyNode" or nil,
        videoRecordDisplayBg = not demo and at "videoRecordDisplayBg" or nil,
        videoRecordDispalyImage = not demo and at "videoRecordDispalyNode/camera" or nil,
        videoRecordDisplayBgImage = not demo and at "videoRecordDisplayBg" or nil,
      },
    }))
  end),

  -- The shell that counts 3, 2, 1 before a run, on the strings behind the fish. It stands on a card of the band's
  -- paper that reaches from the strip's left edge to the fish's tail: where the slider moved the run on, the notes
  -- passed over lie behind the fish and wait under it, rather than peeking out round the shell.
  fishCountdown = part(function(name, fields)
    return panel(name) (rest(fields, { size = { 200, 200 },
      box "Card" { x = 14, size = { 356, 200 }, color = "#FFF6E5", radius = 36, raycastTarget = false },
      image "Shell" { anchor = "stretch", sprite = art "shell_board", raycastTarget = false },
      text "ShowTime" { anchor = "stretch", text = "3", fontSize = 110, bold = true, align = "center", color = ink,
                        raycastTarget = false },
    }))
  end),
}
