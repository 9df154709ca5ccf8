-- The tuner practice settings: strings chosen by ear or a chosen few, the strings themselves (four or six), a lock and
-- voice off; confirm and close at the bottom and the top.
-- A check box, with a drawn icon between its box and its words when one is named.
local function checkBox(name, words, x, y, icon)
  local face = { x = x, y = y, size = { 260, 80 }, color = "#00000000", transition = 0,
    image "Image" { x = -96, size = { 64, 64 }, sprite = sprite "ui/art/check_off", raycastTarget = false },
    text "Text" { x = icon and 62 or 36, size = { icon and 136 or 180, 56 }, text = words, fontSize = 28, align = "center",
                  color = "#3B3355", raycastTarget = false },
    script "CheckBox" { defaultSprite = sprite "ui/art/check_off", selectedSprite = sprite "ui/art/check_on",
                        defaultStr = words, selectedStr = words },
  }
  if icon then
    face[#face + 1] = image "Icon" { x = -36, size = { 48, 48 }, sprite = sprite("kit/art/icon_" .. icon),
                                     preserveAspect = true, raycastTarget = false }
  end
  return button(name) (face)
end

local strings = {}
for i = 1, 6 do
  strings[#strings + 1] = checkBox("CheckBox" .. i, "第" .. ({ "一", "二", "三", "四", "五", "六" })[i] .. "弦",
                                   -280 + ((i - 1) % 3) * 280, (i <= 3) and 50 or -50)
end

return box "TunerPracticeSetting" {
  size = { 960, 600 }, color = "#FFFFFF", radius = 36,
  text "Title" { y = 250, size = { 500, 60 }, text = "调音练习", fontSize = 40, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 56, 56 }, sprite = sprite "kit/art/icon_settings", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  kit.button "CloseImg" { icon = "close", x = 400, y = 240, size = { 104, 96 }, color = "coral" },
  checkBox("CheckBoxAuto", "自动", -200, 150, "auto"),
  checkBox("CheckBoxSpecific", "指定琴弦", 160, 150, "tap"),
  panel "TunerContainer" { y = -10, size = { 900, 200 }, strings },
  checkBox("CheckBoxLock", "锁定", -200, -150, "lock"),
  checkBox("CheckBoxVoff", "静音", 160, -150, "mute"),
  kit.button "ConfirmImg" { icon = "check", label = "确定", y = -240, color = "grass" },
  script "TunerPracticeSetting" {},
}
