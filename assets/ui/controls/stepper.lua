-- A number between limits: minus, the value in a field, plus.
local c = kit.colors
return panel "Stepper" {
  size = { 380, 96 },
  kit.button "DecreaseBtn" { anchor = "left", x = 52, icon = "minus", color = "sky", size = { 104, 96 } },
  kit.input "InputField" { size = { 160, 88 } },
  kit.button "IncreaseBtn" { anchor = "right", x = -52, icon = "plus", color = "sun", size = { 104, 96 } },
  script "Stepper" {},
}
