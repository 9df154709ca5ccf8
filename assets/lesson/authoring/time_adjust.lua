-- A time stepper: minus, the time as minutes, seconds and milliseconds, plus.
return panel "AdjustTime" {
  size = { 420, 96 }, anchor = "bottomLeft", pivot = { 0.5, 0 }, active = false,
  box "face" { anchor = "stretch", color = "#FFF6E5F0", radius = 28, raycastTarget = false },
  kit.button "DecreaseBtn" { icon = "minus", color = "sky", anchor = "left", x = 4, size = { 88, 88 } },
  kit.input "InputField" { size = { 220, 80 } },
  kit.button "IncreaseBtn" { icon = "plus", color = "sky", anchor = "right", x = -4, size = { 88, 88 } },
  script "TimeAdjust" {},
}
