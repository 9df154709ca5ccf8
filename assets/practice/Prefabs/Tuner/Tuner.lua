-- The older tuner: a scale across the top whose needle swings left when the string is flat and right when it is sharp,
-- the hertz it is off in digits beside the needle, and the instrument's head below with a button by each peg.
local digits = {}
for i = 0, 2 do
  digits[#digits + 1] = image("text" .. i) { x = -34 + i * 34, size = { 30, 44 }, raycastTarget = false }
end

return panel "Tuner" {
  size = { 640, 600 },
  box "shadow" { anchor = "stretch", y = -6, color = "#3B335533", radius = 40, softness = 12, raycastTarget = false },
  box "face" { anchor = "stretch", color = "#FFFFFF", radius = 34 },
  panel "cursor_bg" { y = 210, size = { 560, 56 },
    box "track" { anchor = "stretch", color = "#F4EEFF", radius = 24, outline = 4, outlineColor = "#9B7EDE",
                  raycastTarget = false },
    box "band" { size = { 20, 56 }, color = "#7BD38999", radius = 8, raycastTarget = false },
    text "flat" { x = -250, y = 60, size = { 90, 40 }, text = "低", fontSize = 24, align = "center",
                  color = "#E0A800", raycastTarget = false,
    image "icon" { anchor = "left", size = { 34, 34 }, sprite = sprite "kit/art/icon_previous", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    text "sharp" { x = 250, y = 60, size = { 90, 40 }, text = "高", fontSize = 24, align = "center",
                   color = "#FF7A6B", raycastTarget = false,
      image "icon" { anchor = "left", size = { 34, 34 }, sprite = sprite "kit/art/icon_next", preserveAspect = true,
                     raycastTarget = false, script "IconBesideText" { after = true } } },
  },
  box "cursor" { y = 210, size = { 14, 90 }, color = "#FFFFFF", radius = 7, outline = 3, outlineColor = "#3B3355",
                 raycastTarget = false },
  panel "offsetObj" { y = 150, size = { 110, 48 }, digits },
  image "match_flag" { y = 210, size = { 120, 120 }, sprite = sprite "practice/art/in_tune", active = false,
                       raycastTarget = false },
  image "CoverImage" { anchor = "stretch", color = "#3B335566", active = false },
  script "AudioSource" {},
  script "GuitarTuner" {},
}
