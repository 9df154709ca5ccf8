-- A chord's card above the strip: the chord's name in large letters over its diagram, which the shared chord diagram
-- draws for the track's four strings (a ukulele's) or six (a guitar's); the strip shows the one its track has. The
-- card is drawn small enough for neighbouring chords to stand apart, and large enough for a ukulele's finger dots to
-- hold their digits at full text size.
local scale = 0.72
local width, height = 140, 188

local function card(name, strings, active)
  return kit.chordDiagram(name) { strings = strings, size = { width, height }, scale = { scale, scale, 1 },
                                  active = active, raycastTarget = false }
end

return panel "FIshChorePic" { size = { width * scale, height * scale },
  card("Ukulele", 4, true),
  card("Guitar", 6, false),
  -- In the band above the open and muted marks, where the diagram's own name row stays empty.
  text "MarkName" { y = 75 * scale, size = { width * scale, 36 * scale }, text = "C", fontSize = 34 * scale,
                    bold = true, align = "center", color = "#3B3355", raycastTarget = false },
}
