-- Parts of the chord screens: the chord diagram widget that a ChordNodeItem draws.
local parts = {}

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
