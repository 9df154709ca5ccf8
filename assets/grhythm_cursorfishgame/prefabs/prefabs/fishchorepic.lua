-- A chord's card above the strip: the chord's name in large letters over its diagram, which the shared chord diagram
-- draws for the track's four strings (a ukulele's) or six (a guitar's); the strip shows the one its track has. Each
-- card is drawn as small as its finger dots allow while they hold their digits at full text size, so that
-- neighbouring chords stand apart: a guitar's six strings need a wider grid, which stands lower to keep the card
-- short. Both cards hang from the top of the panel, under the name.
local ukulele = { scale = 0.74, size = { 140, 188 } }
local guitar = { scale = 1, size = { 150, 148 }, gridHeight = 66, radius = 14 }

local function card(name, strings, look, active)
  return kit.chordDiagram(name) { strings = strings, size = look.size, gridHeight = look.gridHeight, radius = look.radius, anchor = "top",
                                  pivot = { 0.5, 1 }, y = 0, scale = { look.scale, look.scale, 1 }, active = active,
                                  raycastTarget = false }
end

return panel "FIshChorePic" { size = { ukulele.size[1] * ukulele.scale, ukulele.size[2] * ukulele.scale },
  card("Ukulele", 4, ukulele, true),
  card("Guitar", 6, guitar, false),
  -- In the band above the open and muted marks, where the diagram's own name row stays empty.
  text "MarkName" { anchor = "top", pivot = { 0.5, 1 }, y = -2, size = { 104, 28 }, text = "C", fontSize = 25, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
}
