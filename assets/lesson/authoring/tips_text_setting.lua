-- The editor of a tip bubble: a preview to drag into place and the fields of its text, colours, size and box.
local c = kit.colors
local function field(name, label, y, x)
  return panel(name .. "Row") { anchor = "right", x = x or -40, y = y, size = { 420, 84 },
    text "label" { anchor = "left", size = { 130, 60 }, text = label, fontSize = 26, color = c.ink, raycastTarget = false },
    kit.input(name) { anchor = "right", size = { 280, 80 } },
  }
end
return image "TipsTextSetting" {
  anchor = "stretch", color = "#3B335566",
  image "Preview" { anchor = "center", x = -220, size = { 320, 160 }, color = "#00000000",
    box "Background" { anchor = "stretch", color = "#00000000", radius = 24, raycastTarget = false },
    text "Text" { anchor = "stretch", size = { -32, -24 }, text = "", fontSize = 24, align = "center", color = c.white,
                  raycastTarget = false },
    script "TipsText" { textObj = node "Preview/Text", imgObj = node "Preview/Background", text = node "Preview/Text" },
  },
  box "fields" { anchor = "right", x = -20, size = { 480, 640 }, color = c.paper, radius = 32, raycastTarget = false },
  field("content", "文字", 250), field("color", "文字颜色", 160), field("size", "字号", 70),
  field("bgColor", "底色", -20), field("width", "宽", -110), field("hight", "高", -200),
  kit.button "done" { label = "完成", icon = "check", color = "grass", anchor = "bottomRight", x = -120, y = 40 },
  script "TipsTextSetting" {
    TipsTextObj = node "Preview", doneObj = node "done", tipsText = node "Preview",
    clorInput = node "colorRow/color", sizeInput = node "sizeRow/size", contentInput = node "contentRow/content",
    bgColorInput = node "bgColorRow/bgColor", widthInput = node "widthRow/width", hightInput = node "hightRow/hight",
  },
}
