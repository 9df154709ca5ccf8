-- Parts of the lesson screens: the result panel and the share card that close a lesson.
local c = kit.colors
local parts = {}

-- The round picture of the teacher (or of the child): a drawn teacher (or the mascot) until the real one arrives.
local function avatar(name, size, x, y, picture)
  return panel(name .. "Frame") { size = { size + 12, size + 12 }, x = x, y = y,
    circle "ring" { anchor = "stretch", color = c.white, raycastTarget = false },
    image(name) { size = { size, size }, sprite = sprite(picture or "kit/art/mascot"), preserveAspect = true,
                  raycastTarget = false },
  }
end

-- `at` is the panel's path from the template's root; by default it is a child of the root.
parts.lessonResultPanel = part(function(name, fields)
  local at = take(fields, "at", name) .. "/"
  local function n(path) return node(at .. path) end
  return panel(name) (rest(fields, {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B335599" },
    panel "window" { size = { 780, 540 }, y = -10,
      box "face" { anchor = "stretch", color = c.paper, radius = 36, outline = 6, outlineColor = c.sun },
      avatar("teacherAvatar", 132, 0, 250, "kit/art/teacher"),
      text "desText" { anchor = "top", y = -190, size = { 640, 120 }, text = "", fontSize = 36, bold = true,
                       align = "center", color = c.ink, raycastTarget = false },
      text "contentText" { anchor = "top", y = -290, size = { 700, 60 }, text = "", fontSize = 28, align = "center",
                           color = "#3B3355B0", raycastTarget = false },
      panel "buttons" { anchor = "bottom", y = 55, size = { 720, 110 },
        kit.button "LeftBtn" { label = "下一课", icon = "skip", color = "grass", x = -173 },
        kit.button "RightBtn" { label = "分享", icon = "share", color = "sun", x = 173 },
      },
      kit.button "backBtn" { icon = "home", color = "sky", anchor = "topLeft", x = 80, y = -76 },
      kit.button "closeButton" { icon = "close", color = "coral", anchor = "topRight", x = -80, y = -76 },
    },
    script "LessonResultPanel" {
      LeftObj = n "window/buttons/LeftBtn", rightObj = n "window/buttons/RightBtn",
      backBtn = n "window/backBtn", closeButton = n "window/closeButton",
      leftButtonText = n "window/buttons/LeftBtn/label", rightButtonText = n "window/buttons/RightBtn/label",
      teacherAvatarImage = n "window/teacherAvatarFrame/teacherAvatar",
      desText = n "window/desText", contentText = n "window/contentText",
    },
  }))
end)

parts.lessonSharePanel = part(function(name, fields)
  local at = take(fields, "at", name) .. "/"
  local function n(path) return node(at .. path) end
  return panel(name) (rest(fields, {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B3355CC" },
    panel "card" { size = { 640, 640 }, y = 20,
      box "face" { anchor = "stretch", color = c.berry, radius = 40, outline = 6, outlineColor = c.white },
      text "TitleText" { anchor = "top", y = -50, size = { 580, 60 }, text = "", fontSize = 40, bold = true,
                         align = "center", color = c.white, raycastTarget = false },
      text "SubTiltleText" { anchor = "top", y = -110, size = { 580, 48 }, text = "", fontSize = 30, align = "center",
                             color = c.paper, raycastTarget = false },
      avatar("userAvatar", 120, -150, 80),
      text "UserNameText" { x = -150, y = -10, size = { 260, 44 }, text = "", fontSize = 28, align = "center",
                            color = c.white, raycastTarget = false },
      avatar("teacherAvatar", 120, 150, 80, "kit/art/teacher"),
      text "TeacherNameText" { x = 150, y = -10, size = { 260, 44 }, text = "", fontSize = 28, align = "center",
                               color = c.white, raycastTarget = false },
      box "progressBack" { y = -90, size = { 520, 36 }, color = "#FFFFFF55", radius = 18, raycastTarget = false,
        image "progressImg" { anchor = "stretch", color = c.sun, filled = "horizontal", raycastTarget = false },
      },
      text "ProgressText" { y = -140, size = { 560, 44 }, text = "", fontSize = 28, align = "center", color = c.white,
                            raycastTarget = false },
      panel "shareContainer" { anchor = "bottom", y = 70, size = { 580, 90 },
        text "AppTipsText" { anchor = "stretch", text = "", fontSize = 28, align = "center", color = c.paper,
                             raycastTarget = false },
      },
    },
    panel "buttonContainer" { anchor = "bottom", y = 15, size = { 720, 110 },
      kit.button "LeftBtn" { label = "下一课", icon = "skip", color = "grass", x = -173 },
      kit.button "RightBtn" { label = "分享", icon = "share", color = "sun", x = 173 },
    },
    kit.button "backBtn" { icon = "home", color = "sky", anchor = "topLeft", x = 80, y = -70 },
    kit.button "closeButton" { icon = "close", color = "coral", anchor = "topRight", x = -80, y = -70 },
    script "LessonSharePanel" {
      LeftObj = n "buttonContainer/LeftBtn", rightObj = n "buttonContainer/RightBtn",
      backBtn = n "backBtn", closeButton = n "closeButton",
      leftButtonText = n "buttonContainer/LeftBtn/label", rightButtonText = n "buttonContainer/RightBtn/label",
      TitleText = n "card/TitleText", SubTiltleText = n "card/SubTiltleText",
      UserNameText = n "card/UserNameText", TeacherNameText = n "card/TeacherNameText",
      ProgressText = n "card/ProgressText", AppTipsText = n "card/shareContainer/AppTipsText",
      progressImg = n "card/progressBack/progressImg",
      teacherAvatarImg = n "card/teacherAvatarFrame/teacherAvatar", userAvatarImg = n "card/userAvatarFrame/userAvatar",
      unLoginUserAvatarsp = sprite "kit/art/mascot",
      shareContainerObj = n "card/shareContainer", buttonContainerObj = n "buttonContainer",
    },
  }))
end)

-- The panel between the practices of a lesson item, and the loading screen of the lesson players.
parts.transferPanel = part(function(name, fields)
  local self = take(fields, "at", name)
  local at = self .. "/"
  local function n(path) return node(at .. path) end
  return image(name) (rest(fields, {
    anchor = "stretch", color = c.white, sprite = sprite "kit/art/backdrop_meadow",
    panel "card" { size = { 860, 470 }, y = 10,
      box "face" { anchor = "stretch", color = "#FFF6E5F2", radius = 40, outline = 6, outlineColor = c.sun },
      kit.icon "mascot" { icon = "note", anchor = "top", y = -30, size = { 110, 110 } },
      text "desc" { anchor = "center", y = 20, size = { 760, 120 }, text = "正在加载内容...", fontSize = 32, bold = true,
                    align = "center", color = c.ink, raycastTarget = false },
      -- The words leave room for a count-down ("继续学习 (3)") beside the picture.
      kit.button "left" { label = "再来一遍", icon = "again", color = "sky", anchor = "bottom", x = -180, y = 80, size = { 300, 110 },
                          fontSize = 30 },
      kit.button "right" { label = "继续", icon = "play", color = "grass", anchor = "bottom", x = 180, y = 80, size = { 300, 110 },
                           fontSize = 30 },
    },
    kit.button "back" { picture = "kit/art/icon_back", color = "sky", anchor = "topLeft", x = 80, y = -70 },
    kit.button "close" { icon = "close", color = "coral", anchor = "topRight", x = -80, y = -70 },
    script "TransferPanel" {
      closeObj = n "close", backListObj = n "back", leftObj = n "card/left", rightObj = n "card/right",
      leftText = n "card/left/label", rightText = n "card/right/label", descText = n "card/desc",
      bgImg = node(self), btnColorU = c.sky, btnColorG = c.sun, spU = sprite "kit/art/backdrop_stage", spG = sprite "kit/art/backdrop_meadow",
    },
  }))
end)

return parts
