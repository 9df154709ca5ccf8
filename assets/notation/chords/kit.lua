-- The chord diagram card that a ChordNode draws into: six strings for the guitar, four for the ukulele. The chord
-- screens, the fishing game's net and the cursor fish's strip draw their diagrams on it.
local parts = {}

local ink = "#3B3355"

-- A white card: the chord's name in glyphs on top, open and muted marks above a 104 x 104 grid, a level bar on every
-- string, the base fret's digits beside the first row, and the match, wrong and done flags in the corners.
parts.chordDiagram = part(function(name, fields)
  local strings = take(fields, "strings", 6)
  local gap = 104 / (strings - 1)
  local marks, bars, slots = {}, {}, {}
  for i = 1, strings do
    -- String 1 lies on the right-hand line.
    local x = 104 - gap * (i - 1)
    marks[#marks + 1] = image("chordOX_" .. i) { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, x = x, y = 8,
                                                  size = { 16, 16 }, color = ink, active = false,
                                                  raycastTarget = false }
    bars[#bars + 1] = image("string" .. i) { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, x = x, y = 0, size = { 4, 0 },
                                              color = "#7BD389CC", active = false, raycastTarget = false }
  end
  for k = 0, 13 do
    slots[#slots + 1] = image("name" .. k) { size = { 26, 26 }, color = ink, raycastTarget = false }
  end
  return box(name) (rest(fields, { size = { 164, 200 }, color = "#FFFFFF", radius = 22,
    panel "chordBox" { anchor = "stretch", active = false,
      box "frame" { anchor = "stretch", size = { 0, 0 }, color = "#00000000", radius = 22, outline = 6,
                    outlineColor = "#7BD389", raycastTarget = false },
    },
    row "chordNameObj" { anchor = "top", y = -8, size = { 104, 30 }, childAlignment = 4, childControlWidth = false,
                         childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false,
                         slots },
    panel "OXContainer" { anchor = "center", y = 48, size = { 104, 16 }, marks },
    image "chordBorder" { anchor = "center", y = -26, size = { 104, 104 }, color = ink, raycastTarget = false, bars },
    image "fretBase0" { anchor = "center", x = -76, y = 16, size = { 14, 16 }, color = ink, active = false,
                        raycastTarget = false },
    image "fretBase1" { anchor = "center", x = -64, y = 16, size = { 14, 16 }, color = ink, active = false,
                        raycastTarget = false },
    text "OnlyNameText" { anchor = "stretch", text = "", fontSize = 48, bold = true, align = "center", color = ink,
                          active = false, raycastTarget = false },
    image "matchFlag" { anchor = "topRight", x = 12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_check", preserveAspect = true, raycastTarget = false },
    image "ErrorFlag" { anchor = "topRight", x = 12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_close", preserveAspect = true, raycastTarget = false },
    image "DoneFlag" { anchor = "topLeft", x = -12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_star", preserveAspect = true, raycastTarget = false },
  }))
end)

return parts
