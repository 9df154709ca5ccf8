-- Parts of the chord screens: the chord diagram card that a ChordNode draws into (six strings for the guitar, four
-- for the ukulele), and the chord diagram widget that a ChordNodeItem draws.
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

-- The widget: a card with a name label, a grid area, the finger layer over it with hidden templates of a dot, a mark
-- and a tone label, a base-fret label, an extend button, a lock view and an outline.
parts.chordItem = part(function(name, fields)
  return box(name) (rest(fields, { size = { 200, 260 }, color = "#1A1C33", radius = 16,
    box "outline" { anchor = "stretch", size = { 12, 12 }, color = "#00000000", radius = 20, outline = 6,
                    outlineColor = "#FFFFFF", active = false, raycastTarget = false },
    text "name" { anchor = "top", y = -6, size = { 0, 60 }, text = "", fontSize = 30, bold = true, align = "center",
                  color = "#FFFFFF", raycastTarget = false },
    image "grid" { anchor = "stretch", color = "#00000000", raycastTarget = false },
    panel "fingers" { anchor = "stretch",
      circle "dot" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, size = { 20, 20 }, color = "#FFFFFF",
                     raycastTarget = false,
        -- The digit's box reaches past the dot's rim, so that a dot as wide as the strings' spacing holds a digit at
        -- full text size, its ink inside the dot.
        text "Text" { anchor = "stretch", size = { 8, 8 }, text = "", fontSize = 24, bestFit = true, bold = true,
                      align = "center", color = "#FFFFFF", raycastTarget = false },
      },
      image "mark" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, size = { 20, 20 }, color = "#FFFFFF",
                     raycastTarget = false },
      -- The barre: a bar with round ends across the strings one finger holds down.
      box "bar" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, size = { 20, 20 }, color = "#FFFFFF",
                  radius = 999, active = false, raycastTarget = false },
      text "tone" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0 }, size = { 20, 20 }, text = "", fontSize = 24,
                    bestFit = true, align = "center", color = "#FFFFFF", raycastTarget = false },
    },
    text "baseFret" { anchor = "topLeft", size = { 30, 30 }, text = "", fontSize = 24, align = "center",
                      color = "#FFFFFF", active = false, raycastTarget = false },
    button "extend" { anchor = "topRight", x = 8, y = 8, size = { 30, 30 }, sprite = sprite "practice/chords/art/add",
                     active = false, onClick = call("ChordNodeItem", "OnExtendButtonClick") },
    panel "lock" { anchor = "stretch", active = false,
      box "shade" { anchor = "stretch", color = "#3B335599", radius = 16, raycastTarget = false },
      image "icon" { anchor = "center", size = { 64, 64 }, sprite = sprite "kit/art/icon_lock", preserveAspect = true, raycastTarget = false },
    },
    -- The widget finds its parts by these names, wherever the card sits in a template.
    script "ChordNodeItem" {
      buttonImages = { sprite "practice/chords/art/add", sprite "practice/chords/art/close",
                       sprite "practice/chords/art/expand", sprite "practice/chords/art/lock" },
      oxImages = { sprite "practice/chords/art/muted", sprite "practice/chords/art/open" },
    },
  }))
end)

return parts
