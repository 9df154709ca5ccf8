-- The exam environment check: camera, microphone and speaker in turn, then the result with advice. On phones every
-- part after the veil is drawn at three quarters, so the window is laid out a third larger than it shows.
local ink, green, orange = "#3B3355", "#2FA051", "#F58020"

local function status(name, fields)
  fields = fields or {}
  fields.size = fields.size or { 72, 72 }
  fields.preserveAspect = true
  fields.raycastTarget = false
  fields.active = false
  return image(name)(fields)
end

local function item(name, picture, x)
  return panel(name) { x = x, y = -33, size = { 220, 150 },
    image "pic" { y = 12, size = { 130, 110 }, sprite = sprite("recording/art/" .. picture), preserveAspect = true,
                  raycastTarget = false },
    status("status", { anchor = "bottomRight", x = -20, y = 24 }),
  }
end

local function row(name, title, y, advice)
  return panel(name) { y = y, size = { 1300, 100 },
    kit.label "name" { x = -480, size = { 300, 60 }, text = title, fontSize = 40, bold = true },
    status("icon", { x = -290, size = { 76, 76 }, active = true }),
    text "result" { x = -120, size = { 240, 60 }, text = "", fontSize = 40, bold = true, align = "center",
                    color = green, raycastTarget = false },
    kit.label "tip" { x = 220, size = { 420, 90 }, text = advice, fontSize = 32, wrap = true, active = false },
  }
end

local function answers(parent)
  return {
    kit.button "yes" { icon = "check", label = "能", anchor = "bottom", x = -200, y = 10, size = { 300, 124 },
                       color = "grass", fontSize = 44 },
    kit.button "no" { icon = "close", label = "不能", anchor = "bottom", x = 200, y = 10, size = { 300, 124 },
                      color = "coral", fontSize = 44 },
  }
end

local camera = { anchor = "center", y = -150, size = { 1400, 470 }, active = false,
  image "picture" { y = 110, size = { 280, 210 }, sprite = sprite "recording/art/camera", preserveAspect = true,
                    raycastTarget = false },
  kit.label "question" { y = -40, size = { 1100, 64 }, text = "摄像头能正常看到孩子吗？", fontSize = 40 },
}
for _, b in ipairs(answers()) do camera[#camera + 1] = b end

local earphone = { anchor = "stretch", active = false,
  image "picture" { y = 90, size = { 240, 220 }, sprite = sprite "recording/art/headphones", preserveAspect = true,
                    raycastTarget = false },
}
for _, b in ipairs(answers()) do earphone[#earphone + 1] = b end

return panel "ExamEnvironmentTestPanel" {
  anchor = "stretch",
  image "dim" { anchor = "stretch", color = "#3B335599" },
  kit.card "Window" { size = { 1680, 960 }, color = "#FFF6E5", radius = 40,
    kit.button "back" { icon = "back", anchor = "topLeft", x = 30, y = -30, size = { 130, 130 }, color = "coral" },
    text "title" { anchor = "top", y = -50, size = { 1300, 80 }, text = "设备检测", fontSize = 48, bold = true,
                   align = "center", color = green, raycastTarget = false,
                   script "Shadow" { effectColor = { 0.18, 0.63, 0.32, 0.35 }, effectDistance = { 2, -2 } } },
    kit.label "subtitle" { anchor = "top", y = -125, size = { 1300, 60 }, fontSize = 36,
                           text = "考试前检查一下摄像头、麦克风和扬声器吧" },
    box "permissionBg" { anchor = "top", y = -260, size = { 1000, 176 }, color = "#FFFFFF", radius = 32,
                         raycastTarget = false,
      item("network", "network", -375), item("camera", "camera", -125), item("micphone", "microphone", 125),
      item("speaker", "headphones", 375),
    },
    kit.button "begin" { icon = "play", label = "开始检测", anchor = "bottom", y = 110, size = { 460, 130 },
                         color = "grass", fontSize = 44,
      kit.button "jump" { icon = "skip", label = "跳过", x = 470, size = { 300, 124 }, color = "sky", fontSize = 40 },
    },
    panel "networkPanel" { y = -150, size = { 1400, 470 }, active = false,
      image "picture" { y = 100, size = { 260, 210 }, sprite = sprite "recording/art/network", preserveAspect = true,
                        raycastTarget = false },
      kit.label "tip" { y = -60, size = { 1200, 64 }, text = "", fontSize = 38 },
      status("tipImg", { y = -150, size = { 80, 80 } }),
    },
    panel "cameraPanel" (camera),
    panel "micphonePanel" { y = -150, size = { 1400, 470 }, active = false,
      kit.label "tip" { anchor = "top", y = -50, size = { 1200, 64 }, text = "", fontSize = 40, bold = true },
      panel "huatong" { anchor = "stretch",
        image "picture" { y = 20, size = { 180, 240 }, sprite = sprite "recording/art/microphone", preserveAspect = true,
                          raycastTarget = false },
        box "meterBg" { anchor = "bottom", y = 40, size = { 700, 48 }, color = "#FFFFFF", radius = 24,
                        outline = 5, outlineColor = ink, raycastTarget = false,
          image "meter" { anchor = "stretch", size = { -20, -20 }, color = "#7BD389", filled = "horizontal",
                          fillAmount = 0, raycastTarget = false },
        },
      },
      panel "erji" (earphone),
    },
    image "reSultPanel" { y = -225, size = { 1400, 430 }, color = "#FFFFFF", active = false, raycastTarget = false,
      image "okImg" { y = 60, size = { 260, 260 }, sprite = sprite "recording/art/all_good", preserveAspect = true,
                      raycastTarget = false, active = false },
      row("camera", "摄像头", 140, "请打开摄像头权限，擦一擦镜头"),
      row("micphone", "麦克风", 55, "请打开麦克风权限，大声说话"),
      row("speaker", "扬声器", -30, "请调大音量，或换一副耳机"),
      kit.button "recheck" { icon = "again", label = "重新检测", anchor = "bottom", y = 20, size = { 420, 124 },
                             color = "sun", fontSize = 40 },
      kit.button "checkOver" { icon = "check", label = "完成", anchor = "bottom", y = 20, size = { 360, 124 },
                               color = "grass", fontSize = 44, active = false },
    },
    kit.button "cameraSet" { icon = "settings", label = "去设置", x = 650, y = -85, size = { 300, 118 }, color = "sky",
                             fontSize = 36, active = false },
    kit.button "micphoneSet" { icon = "settings", label = "去设置", x = 650, y = -170, size = { 300, 118 }, color = "sky",
                               fontSize = 36, active = false },
  },
  script "AudioSource" { clip = audio "recording/exam_speaker", playOnAwake = false },
  script "ExamEnvironmentTestPanel" {
    btnStatusSpArr = { sprite "recording/art/status_checking", sprite "recording/art/status_failed",
                       sprite "recording/art/status_passed" },
    backBtn = node "Window/back", beginBtnObj = node "Window/begin",
    titleTipText1 = node "Window/title", titleTipText2 = node "Window/subtitle",
    networkPanel = node "Window/networkPanel", cameraPanel = node "Window/cameraPanel",
    micphonePanel = node "Window/micphonePanel", reSultPanel = node "Window/reSultPanel",
    networkStatusImg = node "Window/permissionBg/network/status", cameraStatusImg = node "Window/permissionBg/camera/status",
    micphoneStatusImg = node "Window/permissionBg/micphone/status",
    speakerStatusImg = node "Window/permissionBg/speaker/status",
    networkTipText = node "Window/networkPanel/tip", networkTipImg = node "Window/networkPanel/tipImg",
    cameraSetButton = node "Window/cameraSet", micphoneSetButton = node "Window/micphoneSet",
    micphoneTipText = node "Window/micphonePanel/tip", micphoneSliderImg = node "Window/micphonePanel/huatong/meterBg/meter",
    permissionBgTrans = node "Window/permissionBg",
  },
}
