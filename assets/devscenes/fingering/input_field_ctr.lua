-- The fingering test page: a row for each of the six strings, its fret (plus one; 0 not pressed) and its finger,
-- the special-situation number and the button that poses the hand; the hand on its neck shows on the right.
local rows = range(6, function(i)
  local s = i - 1
  local y = -120 - s * 96
  return panel("Row" .. s) { anchor = "topLeft", pivot = { 0, 1 }, x = 200, y = y, size = { 380, 92 },
    text "String" { anchor = "left", pivot = { 0, 0.5 }, x = 0, size = { 100, 60 }, text = "弦" .. i, fontSize = 30,
                    color = "#3B3355", raycastTarget = false },
    kit.input "Fret" { anchor = "left", pivot = { 0, 0.5 }, x = 100, size = { 130, 88 }, hint = "品" },
    kit.input "Finger" { anchor = "left", pivot = { 0, 0.5 }, x = 244, size = { 130, 88 }, hint = "指" },
    script "MyInputField" { xianNum = s },
  }
end)

return kit.developerPage "FingeringTest" {
  back = call("InputFieldCtr", "backScene"),
  panel "Rows" { anchor = "stretch", rows },
  kit.card "ViewCard" { anchor = "topRight", x = -30, y = -30, size = { 660, 470 }, color = "paper",
    rawImage "HandView" { anchor = "stretch", size = { -24, -24 }, color = "#FFFFFF", script "WorldView" {} },
  },
  kit.input "Special" { anchor = "bottomRight", x = -520, y = 90, size = { 200, 96 }, hint = "特殊" },
  kit.button "Pose" { anchor = "bottomRight", x = -200, y = 90, icon = "hand", label = "摆手型", color = "grass",
                      onClick = call("InputFieldCtr", "TextButton") },
  script "InputFieldCtr" { ipf = node "Special", handView = node "ViewCard/HandView" },
}
