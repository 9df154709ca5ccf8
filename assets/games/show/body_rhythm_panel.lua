-- The body-rhythm show (type 108): on the stage a television plays the demonstration, the child sees itself in the
-- little mirror, the buttons on the left switch the camera and end a take early, the tip at the bottom holds the begin
-- button, and the result shows the take in its preview with "again", "save", "complete" and "share".
local art = function(name) return sprite("games/show/art/" .. name) end
local ink = "#3B3355"

local DEMO = { x = -80, y = 88, size = { 640, 356 } }
local FRAME = { x = -80, y = 88, size = { 712, 418 } }

local function leftButton(name, fields)
  fields.anchor, fields.x, fields.size = "left", 40, { 112, 112 }
  return kit.button(name)(fields)
end

return panel "BodyRhythmPanel" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the show is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "stage",

  -- The demonstration, in the television's window; the video's picture moves to the preview for the result.
  panel "DemoVideo" { x = DEMO.x, y = DEMO.y, size = DEMO.size,
    box "screen" { anchor = "stretch", color = "#2A2440", radius = 14, raycastTarget = false },
    panel "ParentObj" { anchor = "stretch",
      panel "Display" { anchor = "stretch",
        script "VideoDisplay" { scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
      },
    },
  },
  image "DemoFrame" { x = FRAME.x, y = FRAME.y, size = FRAME.size, sprite = art "demo_frame.svg", raycastTarget = false },
  kit.bar "RecordProgress" { x = DEMO.x, y = -150, size = { 620, 26 }, value = 0, color = "sun" },

  -- The child in the mirror: the camera's picture.
  panel "Mirror" { anchor = "right", x = -44, y = 80, size = { 292, 164 },
    rawImage "CameraPreview" { anchor = "stretch", size = { -36, -40 }, y = -6, raycastTarget = false },
    image "frame" { anchor = "stretch", size = { 48, 46 }, sprite = art "mirror_frame.svg", raycastTarget = false },
    kit.label "me" { anchor = "bottom", y = -46, size = { 200, 40 }, text = "我", fontSize = 28 },
  },

  panel "LeftButtons" { anchor = "stretch",
    leftButton("Rotate", { icon = "camera", y = 150, color = "white" }),
    leftButton("Smile", { picture = "games/show/art/smile.svg", y = 20, color = "white" }),
    leftButton("Record", { icon = "record", y = -110, color = "white", active = false }),
    leftButton("Complete", { icon = "stop", y = -110, color = "coral", active = false }),
  },

  -- Before a take: the tip with its begin button, at the bottom so that the demonstration stays in sight.
  panel "RecordTipPanel" { anchor = "stretch", active = false,
    kit.card "Bg" { y = -290, size = { 900, 150 }, color = "paper",
      kit.button "ThinkAgain" { icon = "again", label = "再想想", x = 305, color = "sky", active = false },
      text "TipText1" { x = 120, size = { 400, 48 }, text = "", fontSize = 28, color = ink, active = false,
                        raycastTarget = false },
      kit.button "RecordBegin" { icon = "film", label = "开始", x = 0, size = { 260, 104 }, color = "coral" },
      image "picture" { x = -70, size = { 140, 128 }, sprite = art "tip_child.svg", preserveAspect = true,
                        raycastTarget = false },
      text "words" { x = 220, size = { 400, 110 }, text = "看电视里的小朋友做动作，\n学会了就点开始！", fontSize = 28,
                     bold = true, color = ink, align = "center", raycastTarget = false },
    },
  },

  -- The host's pause, and the end of the show.
  panel "Mask" { anchor = "stretch", active = false,
    image "dim" { anchor = "stretch", color = "#3B335599" },
    image "picture" { size = { 180, 180 }, sprite = art "paused.svg", preserveAspect = true, raycastTarget = false },
  },

  image "ResultBg" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", active = false,
    -- The card stands under the way back, and holds the share button in its row beside the others.
    kit.card "Result" { y = -70, size = { 1000, 550 }, color = "paper",
      box "well" { anchor = "top", y = -24, size = { 672, 378 }, color = "#2A2440", radius = 14, raycastTarget = false },
      panel "PreviewObj" { anchor = "top", y = -30, size = { 660, 366 } },
      panel "Buttons" { y = -199, size = { 960, 110 },
        kit.button "Replay" { icon = "again", label = "重录", x = -360, size = { 220, 104 }, color = "sky" },
        kit.button "Save" { icon = "save", label = "保存", x = -120, size = { 220, 104 }, color = "sun" },
        kit.button "Complete" { icon = "check", label = "完成", labelName = "Text", x = 360, size = { 220, 104 },
                                color = "grass" },
      },
    },
    kit.button "Share" { icon = "share", label = "分享", x = 120, y = -269, size = { 220, 104 }, color = "berry",
                         active = false },
  },

  script "MediaPlayer" {},
  script "BodyRhythmPanel" {
    displayUgui = node "DemoVideo/ParentObj/Display",
    rawImage = node "Mirror/CameraPreview",
    playRecordSprite = sprite "kit/art/icon_record",
    pauseRecordSprite = sprite "kit/art/icon_stop",
    maskObj = node "Mask",
    slider = node "RecordProgress",
    UploadingProgressPrefab = "recording/uploading_progress.lua",
  },
}
