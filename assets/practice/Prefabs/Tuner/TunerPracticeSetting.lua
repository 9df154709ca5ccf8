-- The tuner practice settings: strings chosen by ear or a chosen few, the strings themselves (four or six), a lock and
-- voice off; confirm and close at the bottom and the top.
local function checkBox(name, words, x, y)
  return button(name) { x = x, y = y, size = { 260, 80 }, color = "#00000000", transition = 0,
    image "Image" { x = -96, size = { 64, 64 }, sprite = sprite "ui/art/check_off", raycastTarget = false },
    text "Text" { x = 36, size = { 180, 56 }, text = words, fontSize = 28, align = "center", color = "#3B3355",
                  raycastTarget = false },
    script "CheckBox" { defaultSprite = sprite "ui/art/check_off", selectedSprite = sprite "ui/art/check_on",
                        defaultStr = words, selectedStr = words },
  }
end

local strings = {}
for i = 1, 6 do
  strings[#strings + 1] = checkBox("CheckBox" .. i, "第" .. ({ "一", "二", "三", "四", "五", "六" })[i] .. "弦",
                                   -280 + ((i - 1) % 3) * 280, (i <= 3) and 50 or -50)
end

return box "TunerPracticeSetting" {
  size = { 960, 600 }, color = "#FFFFFF", radius = 36,
  text "Title" { y = 250, size = { 500, 60 }, text = "⚙️ 调音练习", fontSize = 40, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false },
  kit.button "CloseImg" { icon = "close", x = 400, y = 240, size = { 104, 96 }, color = "coral" },
  checkBox("CheckBoxAuto", "🤖 自动", -200, 150),
  checkBox("CheckBoxSpecific", "👆 指定琴弦", 160, 150),
  panel "TunerContainer" { y = -10, size = { 900, 200 }, strings },
  checkBox("CheckBoxLock", "🔒 锁定", -200, -150),
  checkBox("CheckBoxVoff", "🔇 静音", 160, -150),
  kit.button "ConfirmImg" { icon = "check", label = "确定", y = -240, color = "grass" },
  script "TunerPracticeSetting" {},
}
