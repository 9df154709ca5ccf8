-- The settings of a chord practice: how many laps (1 to 50), a lock and voice off; confirm at the bottom, close at
-- the top.
local function checkBox(name, words, x, y)
  return button(name) { x = x, y = y, size = { 260, 88 }, color = "#00000000", transition = 0,
    image "Image" { x = -96, size = { 64, 64 }, sprite = sprite "ui/art/check_off", raycastTarget = false },
    text "Text" { x = 36, size = { 180, 56 }, text = words, fontSize = 28, align = "center", color = "#3B3355",
                  raycastTarget = false },
    script "CheckBox" { defaultSprite = sprite "ui/art/check_off", selectedSprite = sprite "ui/art/check_on",
                        defaultStr = words, selectedStr = words },
  }
end

return box "ChordPracticeSetting" {
  size = { 900, 560 }, color = "#FFFFFF", radius = 36,
  text "Title" { y = 220, size = { 500, 60 }, text = "⚙️ 和弦练习", fontSize = 40, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false },
  kit.button "CloseImg" { icon = "close", x = 370, y = 210, size = { 104, 96 }, color = "coral" },
  text "TimesLabel" { x = -250, y = 90, size = { 220, 60 }, text = "🔁 遍数", fontSize = 32, align = "center",
                      color = "#3B3355", raycastTarget = false },
  panel "Stepper0" { x = 110, y = 90, size = { 440, 96 },
    kit.button "DecreaseBtn" { anchor = "left", x = 52, icon = "minus", color = "sky", size = { 104, 96 } },
    kit.input "InputField" { size = { 160, 88 } },
    kit.button "IncreaseBtn" { anchor = "right", x = -52, icon = "plus", color = "sun", size = { 104, 96 } },
    script "Stepper" {},
  },
  checkBox("CheckBoxLock", "🔒 锁定", -180, -50),
  checkBox("CheckBoxVoff", "🔇 静音", 180, -50),
  kit.button "ConfirmImg" { icon = "check", label = "确定", y = -190, color = "grass" },
  script "ChordPracticeSetting" {},
}
