-- The settings of a chord practice: how many laps (1 to 50), a lock and voice off; confirm at the bottom, close at
-- the top.
-- A check box, with a drawn icon between its box and its words when one is named.
local function checkBox(name, words, x, y, icon)
  local face = { x = x, y = y, size = { 260, 88 }, color = "#00000000", transition = 0,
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

return box "ChordPracticeSetting" {
  size = { 900, 560 }, color = "#FFFFFF", radius = 36,
  text "Title" { y = 220, size = { 500, 60 }, text = "和弦练习", fontSize = 40, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 56, 56 }, sprite = sprite "kit/art/icon_settings", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  kit.button "CloseImg" { icon = "close", x = 370, y = 210, size = { 104, 96 }, color = "coral" },
  text "TimesLabel" { x = -250, y = 90, size = { 220, 60 }, text = "遍数", fontSize = 32, align = "center",
                      color = "#3B3355", raycastTarget = false,
    image "icon" { anchor = "left", size = { 45, 45 }, sprite = sprite "kit/art/icon_again", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  panel "Stepper0" { x = 110, y = 90, size = { 440, 96 },
    kit.button "DecreaseBtn" { anchor = "left", x = 52, icon = "minus", color = "sky", size = { 104, 96 } },
    kit.input "InputField" { size = { 160, 88 } },
    kit.button "IncreaseBtn" { anchor = "right", x = -52, icon = "plus", color = "sun", size = { 104, 96 } },
    script "Stepper" {},
  },
  checkBox("CheckBoxLock", "锁定", -180, -50, "lock"),
  checkBox("CheckBoxVoff", "静音", 180, -50, "mute"),
  kit.button "ConfirmImg" { icon = "check", label = "确定", y = -190, color = "grass" },
  script "ChordPracticeSetting" {},
}
