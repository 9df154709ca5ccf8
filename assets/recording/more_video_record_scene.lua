-- The multi-video record scene: a stage filmed in up to four takes. The windows wait in a row on a big frame; the
-- chosen take films in the frame, then plays back with "record again" and "keep"; after the last one the joined
-- video plays with "hand in" (or "share"). The scripts' names are the scene's contract.
local ink, paper, sun, grass, sky, coral, berry = "#3B3355", "#FFF6E5", "#FFC845", "#7BD389", "#7CC8F2", "#FF7A6B", "#9B7EDE"
local art = function(name) return sprite("recording/art/multivideo/" .. name) end

local function playButton(name, fields)
  fields = fields or {}
  local own = {
    size = { 120, 120 }, color = "#00000000",
    image "icon" { anchor = "stretch", sprite = art "play", preserveAspect = true, raycastTarget = false },
    script "Button" { transition = 2 },
  }
  for k, v in pairs(fields) do own[k] = v end
  return image(name)(own)
end

local function display(name, fields)
  local own = { anchor = "stretch", active = false,
    script "VideoDisplay" { scaleMode = ScaleMode.ScaleToFit, raycastTarget = false } }
  for k, v in pairs(fields or {}) do own[k] = v end
  return panel(name)(own)
end

local function recordWindow(n, x, width)
  return panel("Record" .. n) { x = x, size = { width, width * 9 / 16 + 40 },
    box "bg" { anchor = "stretch", color = "#FFFFFF", radius = 22, outline = 5, outlineColor = ink, raycastTarget = false },
    kit.label "Text" { y = -10, size = { width - 20, 48 }, text = "第" .. n .. "段", fontSize = 30, bold = true },
    box "GreenFrame" { anchor = "stretch", size = { 16, 16 }, color = "#00000000", radius = 28, outline = 8,
                       outlineColor = grass, raycastTarget = false, active = false },
    kit.button "RecordBtn" { icon = "video", label = "录制", y = -10, size = { math.min(width - 30, 240), 100 },
                             color = coral, active = false },
    display("DisplayUGUI", { anchor = "stretch", size = { -16, -16 },
      playButton("PlayObj", { size = { 96, 96 } }),
    }),
  }
end

local function group(name, count)
  local width = count == 1 and 520 or (count == 2 and 400 or (count == 3 and 300 or 230))
  local gap = width + 26
  local first = -(count - 1) * gap / 2
  local list = { x = -50, y = -20, size = { 1060, 360 }, active = false }
  for n = 1, count do list[#list + 1] = recordWindow(n, first + (n - 1) * gap, width) end
  return panel(name)(list)
end

local function outlines(name)
  return panel(name) { anchor = "stretch",
    image "Head" { y = 40, size = { 260, 260 }, sprite = art "head", preserveAspect = true, raycastTarget = false,
                   active = false },
    image "HalfBoby" { y = -10, size = { 320, 360 }, sprite = art "half_body", preserveAspect = true,
                       raycastTarget = false, active = false },
    image "WholeBoby" { size = { 240, 460 }, sprite = art "whole_body", preserveAspect = true, raycastTarget = false,
                        active = false },
  }
end

local function cameraFrame(name, fields)
  local own = { size = { 300, 190 }, active = false,
    box "frame" { anchor = "stretch", size = { 16, 16 }, color = sun, radius = 20, raycastTarget = false },
    panel "LeftRawImageParent" { anchor = "stretch" },
  }
  for k, v in pairs(fields) do own[k] = v end
  return panel(name)(own)
end

return canvas "MoreVideoRecordScene" {
  panel "MoreVideoRecordLayer" {
    anchor = "stretch",
    kit.backdrop "stage",
    image "GuideBg" { anchor = "stretch", color = paper, active = false,
      panel "Center" { size = { 900, 500 } },
      kit.button "NextBtn" { icon = "next", label = "下一步", anchor = "bottomRight", color = grass },
    },
    panel "Center" { anchor = "stretch",
      image "bg1" { anchor = "bottom", size = { 1334, 120 }, color = "#B07A4A", raycastTarget = false },
      image "bg2" { anchor = "top", size = { 1334, 70 }, color = "#E8645A", raycastTarget = false },
      box "RecordWindow" { x = -50, y = -10, size = { 1080, 560 }, color = "#2A2440", radius = 30, outline = 8,
                           outlineColor = sun, raycastTarget = false },
      group("OneVideo", 1), group("TwoVideo", 2), group("ThreeVideo", 3), group("FourVideo", 4),
      panel "CompleteRecord" { anchor = "stretch", active = false,
        image "ClickBg2" { anchor = "stretch", color = "#00000001" },
        display("DisplayUGUI", { anchor = "center", y = 10, size = { 860, 484 } }),
        panel "Buttons" { anchor = "bottom", y = 70, size = { 900, 150 },
          playButton("VideoPlayBtn", { y = 400 }),
          kit.button "ReplayRecordBtn" { icon = "again", label = "重录", anchor = "top", x = -170, y = -24, color = sky },
          kit.button "CompleteBtn" { icon = "check", label = "保存", anchor = "top", x = 170, y = -24, color = grass },
        },
      },
      panel "Compoun" { anchor = "stretch", active = false,
        image "ClickBg" { anchor = "stretch", color = "#00000001" },
        display("DisplayUGUI", { anchor = "center", y = 10, size = { 860, 484 } }),
        panel "Buttons" { anchor = "bottom", y = 70, size = { 1000, 150 },
          playButton("VideoPlayBtn", { y = 400 }),
          kit.button "ReplayRecordBtn" { icon = "again", label = "全部重录", anchor = "top", x = -330, y = -24,
                                         size = { 300, 104 }, color = sky },
          kit.button "shareBtn" { icon = "share", label = "分享", anchor = "top", x = 0, y = -24, color = berry },
          image "submitBtn" { anchor = "top", x = 330, y = -24, size = { 280, 104 }, color = "#00000000",
            box "face" { anchor = "stretch", color = grass, radius = 30, outline = 4, outlineColor = "#3B335522" },
            image "Image (1)" { anchor = "left", x = 30, size = { 60, 60 }, sprite = art "tick", preserveAspect = true,
                                raycastTarget = false },
            text "Text (1)" { anchor = "stretch", x = 36, size = { -84, 0 }, text = "提交", fontSize = 36, bold = true,
                              align = "center", color = ink, raycastTarget = false },
            script "Button" { transition = 2 },
          },
        },
      },
    },
    panel "RecordPlan" { anchor = "top", y = -47, size = { 420, 60 },
      grid "Line" { anchor = "stretch", cellSize = { 48, 48 }, cellSpacing = { 15, 26 }, childAlignment = 4,
        image "Point1" { sprite = art "point", raycastTarget = false, active = false },
        image "Point2" { sprite = art "point", raycastTarget = false, active = false },
        image "Point3" { sprite = art "point", raycastTarget = false, active = false },
        image "Point4" { sprite = art "point", raycastTarget = false, active = false },
      },
    },
    panel "Right" { anchor = "right", x = -6, size = { 140, 260 },
      kit.button "HotBtn" { icon = "fire", y = 64, color = sun },
      kit.button "ProductionBtn" { icon = "film", y = -64, color = berry },
    },
    rawImage "CameraImage" { anchor = "stretch", raycastTarget = false,
      circle "Dot" { anchor = "topLeft", x = 22, y = -22, size = { 28, 28 }, color = "#FF3D3D", raycastTarget = false },
    },
    image "countDown" { size = { 260, 260 }, sprite = art "count_3", preserveAspect = true, raycastTarget = false,
                        active = false },
    panel "Adjusting" { anchor = "stretch", active = false,
      image "veil" { anchor = "stretch", color = "#2A2440EE" },
      panel "RecordArea" { y = 20, size = { 900, 506 } },
      outlines "Pad", outlines "Mobile",
      kit.label "tip" { anchor = "top", y = -40, size = { 800, 56 }, text = "站到框框里，准备好就点下一步",
                        color = paper, fontSize = 34, bold = true },
      kit.button "Close" { icon = "back", anchor = "topLeft", x = 24, y = -24, color = coral },
      kit.button "NextBtn" { icon = "next", label = "下一步", anchor = "bottom", y = 24, color = grass },
    },
    panel "GameContent" { anchor = "stretch", active = false,
      panel "HomeWorkContainer" { anchor = "stretch",
        script "MoreVideoHomeWork" {
          backObj = node "MoreVideoRecordLayer/GameContent/GameBack", playCtrlObj = node "MoreVideoRecordLayer/GameContent/GamePlay",
          playImgObj = node "MoreVideoRecordLayer/GameContent/GamePlay/PlayImgae", pauseImgObj = node "MoreVideoRecordLayer/GameContent/GamePlay/PauseImgae",
        },
      },
      kit.button "GameBack" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -24, color = "white" },
      image "GamePlay" { anchor = "topRight", x = -80, y = -80, size = { 112, 104 }, color = "#00000000",
        image "PlayImgae" { anchor = "stretch", sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
        image "PauseImgae" { anchor = "stretch", raycastTarget = false, active = false, sprite = sprite "kit/art/icon_pause", preserveAspect = true },
      },
      script "RecordVideoGameData" { moreVideoHomeWork = node "MoreVideoRecordLayer/GameContent/HomeWorkContainer" },
    },
    -- The camera's frames stand over the game that is filmed, so that the child sees itself while playing.
    cameraFrame("Left", { anchor = "left", x = 24 }),
    cameraFrame("TopLeft", { anchor = "topLeft", x = 24, y = -140 }),
    panel "MyProductionScrollView" { anchor = "stretch", active = false,
      image "veil" { anchor = "stretch", color = "#2A2440EE" },
      kit.label "title" { anchor = "top", y = -50, size = { 600, 60 }, text = "我的作品", color = paper, fontSize = 40,
                          bold = true },
      scrollView "Scroll View" { y = -40, size = { 1100, 520 }, color = "#FFFFFF22", horizontal = false,
        content = node "MoreVideoRecordLayer/MyProductionScrollView/Scroll View/Viewport/Content",
        viewport = node "MoreVideoRecordLayer/MyProductionScrollView/Scroll View/Viewport",
        panel "Viewport" { anchor = "stretch",
          grid "Content" { anchor = "top", size = { 1100, 520 }, cellSize = { 250, 200 }, cellSpacing = { 20, 20 } } },
      },
      panel "item" { size = { 250, 200 }, active = false,
        image "Cover" { anchor = "stretch", size = { 0, -44 }, y = 22, color = "#FFFFFF",
          playButton("PlayObj", { size = { 88, 88 } }),
        },
        kit.label "Name" { anchor = "bottom", y = 20, size = { 240, 40 }, text = "", fontSize = 26, color = paper },
        panel "Head" { size = { 10, 10 }, active = false },
        panel "Hot" { size = { 10, 10 }, active = false },
      },
      kit.button "Back" { icon = "back", anchor = "topLeft", x = 24, y = -24, color = coral },
    },
    panel "HotScrollView" { anchor = "stretch", active = false,
      image "veil" { anchor = "stretch", color = "#2A2440EE" },
      kit.label "title" { anchor = "top", y = -50, size = { 600, 60 }, text = "大家的作品", color = paper, fontSize = 40,
                          bold = true },
      scrollView "Scroll View" { y = -40, size = { 1100, 520 }, color = "#FFFFFF22", horizontal = false },
      kit.button "Back" { icon = "back", anchor = "topLeft", x = 24, y = -24, color = coral },
    },
    panel "UploadingProgress" { size = { 640, 150 }, active = false,
      box "bg" { anchor = "stretch", color = paper, radius = 30, raycastTarget = false },
      kit.slider "Slider" { y = 20, size = { 540, 40 }, value = 0 },
      kit.label "ProgressText" { y = -36, size = { 560, 48 }, text = "正在合成...0%", fontSize = 30 },
    },
    image "mask2" { anchor = "bottom", size = { 1334, 0 }, color = "#2A2440", raycastTarget = false },
    kit.button "recordSwitch" { icon = "camera", anchor = "bottomLeft", x = 24, y = 24, color = "white", active = false },
    kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -24, color = "white" },
    script "MediaPlayer" {},
    script "AudioSource" {},
    script "MoreVideoRecordLayer" {
      rawImage = node "MoreVideoRecordLayer/CameraImage", countDownImg = node "MoreVideoRecordLayer/countDown",
      countDownSpriteArr = { art "count_1", art "count_2", art "count_3" },
      recordSwitchBtnObj = node "MoreVideoRecordLayer/recordSwitch", mask2 = node "MoreVideoRecordLayer/mask2",
      onSprite = sprite "recording/art/camera", offSprite = art "camera_off", selectSprite = art "point_done",
      playVideoSprite = art "play", pauseVideoSprite = art "pause", duihaoIconSprite = art "tick",
      shareIconSprite = art "share",
      recordVideoGameData = node "MoreVideoRecordLayer/GameContent", moreVideoHomeWork = node "MoreVideoRecordLayer/GameContent/HomeWorkContainer",
      mediaPlayer = node "MoreVideoRecordLayer", audioSource = node "MoreVideoRecordLayer",
    },
  },
}
