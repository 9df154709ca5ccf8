-- The authoring slider over a lesson video: event marks at their times, a lock area, and the handle.
local c = kit.colors
return slider "TimeLineSlider" {
  size = { 1200, 160 }, anchor = "bottomLeft", pivot = { 0, 0 }, color = "#00000000",
  box "Background" { anchor = "bottom", y = 8, size = { 1200, 24 }, color = "#3B335526", radius = 12,
                     raycastTarget = false },
  image "LockAreaImg" { active = false, anchor = "bottomLeft", pivot = { 0, 0 }, y = 4, size = { 0, 32 },
                        color = "#3B335555", raycastTarget = false },
  panel "Handle Slide Area" { anchor = "bottomLeft", pivot = { 0, 0 }, size = { 1200, 160 } },
  script "TimeLineSlider" {},
}
