-- The stage game, one part for its two generations: the stage video in a golden frame, the camera's picture (small
-- beside the stage, big in the frame while the child performs), the record button, the clock and the accompaniment
-- switch, the result with its buttons; the newer one adds the demo video, its record tip, a progress bar and a
-- result video. `kit.stageGame "Name" { newer = true }` builds one.

local art = function(name) return sprite("games/stage/art/" .. name) end
local ink = "#3B3355"
local STAGE_X, STAGE_Y = -170, 0
local STAGE = { 800, 450 }
local FRAME = { 860, 496 }
local SIDE = { anchor = "right", x = -24, y = 130, size = { 300, 169 } }

local function label(name, y)
  return panel(name) { anchor = "top", y = y, size = { 520, 60 }, active = false,
    box "tag" { anchor = "stretch", color = "#FFF6E5EE", radius = 26, raycastTarget = false },
    text "Text" { anchor = "stretch", text = "", fontSize = 30, bold = true, align = "center", color = ink,
                  raycastTarget = false },
  }
end

local function stageArea(newer)
  local screen = panel(newer and "center" or "screen") { anchor = "stretch",
    script "VideoDisplay" { scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
  }
  local own = {
    box "curtain" { anchor = "stretch", color = "#2A2440", radius = 12, raycastTarget = false },
    screen,
  }
  if newer then own[#own + 1] = label("userState", -14) end
  -- The stage and its frame are wider than a host's end card: they wait under it.
  return panel "Mask" { tag = "PlayOnly", x = STAGE_X, y = STAGE_Y, size = STAGE, own }
end

local function recordButton()
  return image "play" { anchor = "right", x = -110, y = -100, size = { 150, 150 }, color = "#00000000", active = false,
    image "record" { anchor = "stretch", sprite = art "record.svg", preserveAspect = true, raycastTarget = false },
    image "stop" { anchor = "stretch", sprite = art "stop.svg", preserveAspect = true, raycastTarget = false,
                   active = false },
    script "Button" { transition = 2 },
  }
end

local function resultPanel(newer)
  local row1, row2 = -90, -210
  local inBtns = {
    kit.button "save" { icon = "save", label = "保存", x = -270, y = row1, size = { 240, 104 }, color = "sun" },
    kit.button "continue" { icon = "play", label = "继续", x = -135, y = row2, size = { 240, 104 }, color = "grass" },
    kit.button "next" { icon = "home", label = "离开", x = 135, y = row2, size = { 240, 104 }, color = "coral" },
  }
  local share = kit.button "share" { icon = "share", label = "分享", x = 0, y = row1, size = { 240, 104 }, color = "berry" }
  if newer then
    inBtns[#inBtns + 1] = kit.button "btn_Submit" { icon = "check", label = "提交", x = 270, y = row1,
                                                    size = { 240, 104 }, color = "grass" }
  else
    inBtns[#inBtns + 1] = share
  end
  local own = {
    image "dim" { anchor = "stretch", color = "#3B335599" },
    -- No larger than a host's end card and at its place, so that a card a host opens over it hides it whole, the
    -- shadow under its lower edge too.
    kit.card "card" { size = { 860, 560 }, color = "paper",
      -- The take is kept as it was performed, not judged: the camera that filmed it, no trophy.
      image "take" { anchor = "top", y = -20, size = { 190, 190 }, sprite = art "curtain_tip.svg", preserveAspect = true,
                     raycastTarget = false },
      kit.title "title" { anchor = "top", y = -212, text = "表演结束啦！" },
    },
    panel "btns" { anchor = "stretch", inBtns },
  }
  if newer then own[#own + 1] = share end
  return panel "Result" { anchor = "stretch", active = false, own }
end

local function resultVideo()
  return panel "ZqStageCompleteVideo" { anchor = "stretch", active = false,
    image "dim" { anchor = "stretch", color = "#3B3355DD" },
    panel "VideoPlayer" { script "MediaPlayer" {} },
    panel "VideoPlayerRawImage" { size = { 800, 450 }, y = 60,
      script "VideoDisplay" { player = node "ZqStageCompleteVideo/VideoPlayer", scaleMode = ScaleMode.ScaleToFit },
      panel "ButtonContent" { anchor = "bottom", y = -185, size = { 800, 110 },
        kit.button "Btn_Save" { icon = "save", label = "保存", x = -270, size = { 240, 104 }, color = "sun" },
        kit.button "Btn_Submit" { icon = "check", label = "提交", x = 0, size = { 240, 104 }, color = "grass" },
        kit.button "Btn_Continue" { icon = "play", label = "继续", x = 270, size = { 240, 104 }, color = "sky" },
      },
    },
    kit.button "Btn_Share" { icon = "share", label = "分享", anchor = "topRight", x = -24, y = -150, color = "berry" },
  }
end

local function widgets(newer)
  local list = {
    kit.toggle "volume" { label = "伴奏", icon = "notes", backed = true, anchor = "bottomRight", x = -24, y = 24 },
    recordButton(),
    text "time" { anchor = "right", x = -110, y = 5, size = { 170, 56 }, text = "00:00", fontSize = 40, bold = true,
                  align = "center", color = "#FFF6E5", active = false, raycastTarget = false },
    kit.button "re" { icon = "again", label = "重录", anchor = "bottom", x = -320, y = 14, color = "sky", active = false },
    kit.button "ok" { icon = "check", label = "完成", anchor = "bottom", x = -20, y = 14, color = "grass", active = false },
    kit.button "xuanzhuan" { icon = "again", anchor = "bottomRight", x = -340, y = 16, color = "white" },
  }
  if newer then
    list[#list + 1] = kit.button "RecordComplete" { icon = "stop", label = "录好了", anchor = "right", x = -40, y = -100,
                                                    color = "coral", active = false }
    list[#list + 1] = kit.button "RotateCamera" { icon = "again", anchor = "bottomRight", x = -24, y = 24,
                                                  color = "white", active = false }
    list[#list + 1] = kit.button "Btn_Replay" { icon = "again", label = "重录", anchor = "bottom", x = -320, y = 14,
                                                color = "sky", active = false }
    list[#list + 1] = kit.button "Btn_Complete" { icon = "check", label = "完成", anchor = "bottom", x = -20, y = 14,
                                                  color = "grass", active = false }
  end
  return panel "Widgets" { anchor = "stretch", list }
end

local parts = {}

parts.stageGame = part(function(name, fields)
  local newer = take(fields, "newer", false)
  local own = {
    image "bgImage" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false },
    -- The camera's picture: beside the stage until the child performs, then in the frame.
    rawImage "CameraPreview" { size = { 300, 169 }, raycastTarget = false,
      circle "dot" { anchor = "topLeft", x = 14, y = -14, size = { 28, 28 }, color = "#FF3D3D", raycastTarget = false },
    },
    stageArea(newer),
    panel(newer and "Center" or "center") { x = STAGE_X, y = STAGE_Y, size = STAGE },
    panel "left" (SIDE),
  }
  local frame = { tag = "PlayOnly", x = STAGE_X, y = STAGE_Y, size = FRAME, sprite = art "frame.svg",
                  raycastTarget = false }
  -- The older game keeps its performer label on the frame.
  if not newer then frame[#frame + 1] = label("userState", -40) end
  own[#own + 1] = image "biankuang" (frame)
  if newer then
    own[#own + 1] = image "biankuang2" { tag = "PlayOnly", x = STAGE_X, y = STAGE_Y, size = FRAME,
                                          sprite = art "frame_demo.svg", raycastTarget = false, active = false }
    own[#own + 1] = panel "DemoVideo" { anchor = "right", x = -24, y = 130, size = { 300, 169 }, active = false,
      box "face" { anchor = "stretch", size = { 12, 12 }, color = "#FFF6E5", radius = 14, raycastTarget = false },
      panel "display" { anchor = "stretch",
        script "VideoDisplay" { scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
      },
      kit.label "caption" { anchor = "bottom", y = -44, size = { 300, 40 }, text = "跟着做", fontSize = 26 },
    }
    own[#own + 1] = kit.bar "Slider_Progress" { anchor = "bottom", x = STAGE_X, y = 20, size = { 800, 28 }, value = 0,
                                                color = "sun", active = false }
  end
  own[#own + 1] = panel "count" { anchor = "stretch", active = false,
    image "Image" { size = { 200, 200 }, raycastTarget = false },
  }
  own[#own + 1] = widgets(newer)
  if newer then
    own[#own + 1] = panel "RecordTipPanel" { anchor = "stretch", active = false,
      image "dim" { anchor = "stretch", color = "#3B335577" },
      kit.card "Bg" { size = { 560, 380 }, x = STAGE_X, color = "paper",
        image "picture" { anchor = "top", y = -20, size = { 160, 160 }, sprite = art "curtain_tip.svg",
                          preserveAspect = true, raycastTarget = false },
        kit.label "words" { anchor = "top", y = -186, size = { 500, 48 }, text = "看着小窗，跟着一起表演吧！" },
        kit.button "RecordBegin" { icon = "film", label = "开始", anchor = "bottom", y = 24, color = "coral" },
      },
    }
  end
  own[#own + 1] = resultPanel(newer)
  if newer then own[#own + 1] = resultVideo() end
  own[#own + 1] = script "MediaPlayer" {}
  own[#own + 1] = script "AudioSource" {}
  own[#own + 1] = script(newer and "ZqStageGameLayerNew" or "ZqStageGameLayer") {}
  own[#own + 1] = script(newer and "ZqStageGameNew" or "ZqStageGame") {}
  return panel(name) (rest(fields, { anchor = "stretch", own }))
end)

return parts
