-- The chord diagram card that a ChordNode draws into: six strings for the guitar, four for the ukulele. The chord
-- screens, the fishing game's net and the cursor fish's strip draw their diagrams on it.
local parts = {}

local ink = "#3B3355"

-- The grid's strings stand at least this far apart: far enough for a finger dot between neighbours to hold a digit
-- of full text size (24) with a gap to spare, so six strings take a wider grid than four.
local leastStringSpacing = 26

-- A white card: the chord's name in glyphs on top, open and muted marks above the grid (104 units tall unless
-- `gridHeight` says less), a level bar on every string, the base fret's digits beside the first row, and the match,
-- wrong and done flags in the corners. The rows stand from the card's top down, whatever its `size`.
parts.chordDiagram = part(function(name, fields)
  local strings = take(fields, "strings", 6)
  local gridHeight = take(fields, "gridHeight", 104)
  local gap = math.max(104 / (strings - 1), leastStringSpacing)
  local width = gap * (strings - 1)
  local size = take(fields, "size", { width + 60, 200 })
  local top = size[2] / 2
  local gridTop = top - 74
  local marks, bars, slots = {}, {}, {}
  for i = 1, strings do
    -- String 1 lies on the right-hand line.
    local x = width - gap * (i - 1)
    marks[#marks + 1] = image("chordOX_" .. i) { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, x = x, y = 8,
                                                  size = { 16, 16 }, color = ink, active = false,
                                                  raycastTarget = false }
    bars[#bars + 1] = image("string" .. i) { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, x = x, y = 0, size = { 4, 0 },
                                              color = "#7BD389CC", active = false, raycastTarget = false }
  end
  for k = 0, 13 do
    slots[#slots + 1] = image("name" .. k) { size = { 26, 26 }, color = ink, raycastTarget = false }
  end
  return box(name) (rest(fields, { size = size, color = "#FFFFFF", radius = 22,
    panel "chordBox" { anchor = "stretch", active = false,
      box "frame" { anchor = "stretch", size = { 0, 0 }, color = "#00000000", radius = 22, outline = 6,
                    outlineColor = "#7BD389", raycastTarget = false },
    },
    row "chordNameObj" { anchor = "top", y = -8, size = { 104, 30 }, childAlignment = 4, childControlWidth = false,
                         childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false,
                         slots },
    panel "OXContainer" { anchor = "center", y = top - 52, size = { width, 16 }, marks },
    image "chordBorder" { anchor = "center", y = gridTop - gridHeight / 2, size = { width, gridHeight }, color = ink,
                          raycastTarget = false, bars },
    image "fretBase0" { anchor = "center", x = -width / 2 - 24, y = gridTop - 10, size = { 14, 16 }, color = ink, active = false,
                        raycastTarget = false },
    image "fretBase1" { anchor = "center", x = -width / 2 - 12, y = gridTop - 10, size = { 14, 16 }, color = ink, active = false,
                        raycastTarget = false },
    -- The name alone stands on the card gone glassy (the song path's game by names), over the dark stage and the
    -- curtains beside it: paper-coloured words, ringed in ink, read on both.
    text "OnlyNameText" { anchor = "stretch", text = "", fontSize = 48, bold = true, align = "center", color = "#FFF6E5",
                          active = false, raycastTarget = false,
                          script "Outline" { effectColor = ink, effectDistance = { 2, -2 } } },
    image "matchFlag" { anchor = "topRight", x = 12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_check", preserveAspect = true, raycastTarget = false },
    image "ErrorFlag" { anchor = "topRight", x = 12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_close", preserveAspect = true, raycastTarget = false },
    image "DoneFlag" { anchor = "topLeft", x = -12, y = 12, size = { 48, 48 }, active = false, sprite = sprite "kit/art/icon_star", preserveAspect = true, raycastTarget = false },
  }))
end)

return parts
