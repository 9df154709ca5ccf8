-- Light up the staff: a staff whose lines and spaces each wait for a lamp, the lamps in their home slots at the
-- side, the clock and the count of lamps placed. Four staves for the four modes; their children are the game's
-- contract: child 0 the line labels, then the room targets ("room1_" ...), the line targets ("line1_" ...), the room
-- lamps' homes ("room1" ...) and the line lamps' homes ("line1" ...). "New Sprite" holds the six pictures the game
-- swaps in: a lit and an empty room, a lit and an unlit lamp, an empty and a lit line.
local art = function(name) return sprite("games/learnstave/art/" .. name) end

-- A lamp in its home slot, a space waiting for its lamp (it glows when one hovers over it) and a line waiting for its.
local function lamp(name, x, y)
  return panel(name) { x = x, y = y, size = { 90, 116 },
    image "lamp" { size = { 90, 116 }, sprite = art "lamp_off",
      image "ring" { anchor = "stretch", sprite = art "lamp_ring", color = "#E6A100", raycastTarget = false } } }
end
local function mark()
  return text "mark" { y = -70, size = { 60, 30 }, text = "", fontSize = 24, align = "center", raycastTarget = false }
end
-- The treble clef at the staff's start; the game draws it from the music font, round the second line (sol).
local function clef()
  return image "clef" { x = -488, color = "#3B3355", raycastTarget = false, active = false }
end
local function roomSlot(name, x, y)
  return image(name) { x = x, y = y, size = { 78, 120 }, sprite = art "slot_room", raycastTarget = false,
    box "glow" { anchor = "stretch", color = "#00000000", radius = 30, raycastTarget = false }, mark() }
end
local function lineSlot(name, x, y)
  return image(name) { x = x, y = y, size = { 78, 120 }, sprite = art "slot_line", raycastTarget = false, mark() }
end

-- The places rise a step at a time from the bottom line (mi): line 1, space 1, line 2 ... line 5. A lamp put on a
-- line settles 14 units left of its place, one put in a space 14 right (the game's rule), so each place stands that
-- far the other way: the lit lamps then climb the staff evenly, one step apart, rather than in overlapping pairs.
local order = { "line1", "room1", "line2", "room2", "line3", "room3", "line4", "room4", "line5" }
local firstLamp, lampStep, settle = -364, 78, 14
local placeAt = {}
for i, name in ipairs(order) do
  local shift = name:find("line", 1, true) and settle or -settle
  placeAt[name] = { firstLamp + lampStep * (i - 1) + shift, -180 + 45 * (i - 1) }
end
local lineNames = { "mi", "sol", "si", "re", "fa" }
-- The lamps' homes in the tray, filled in rows of three in the order of the lamps.
local homes = { { 400, 150 }, { 500, 150 }, { 600, 150 }, { 400, 20 }, { 500, 20 }, { 600, 20 },
                { 400, -110 }, { 500, -110 }, { 600, -110 } }

-- A mode's staff: its line names, then its space places, its line places, and their lamps' homes, in that order.
local function staff(name, shown, rooms, lines)
  local labels = { anchor = "stretch",
    image "staff" { x = -120, size = { 900, 400 }, sprite = art "lamp_staff", raycastTarget = false },
    clef(),
  }
  for _, k in ipairs(lines) do
    labels[#labels + 1] = text("line" .. k) { x = -603, y = placeAt["line" .. k][2], size = { 70, 50 },
      text = lineNames[k], fontSize = 30, bold = true, align = "center", color = "#3B3355", raycastTarget = false }
  end
  local fields = { tag = "PlayOnly", y = -60, size = { 1334, 500 }, active = shown, panel "labels" (labels) }
  local lamps = {}
  for _, k in ipairs(rooms) do
    local at = placeAt["room" .. k]
    fields[#fields + 1] = roomSlot("room" .. k .. "_", at[1], at[2])
    lamps[#lamps + 1] = "room" .. k
  end
  for _, k in ipairs(lines) do
    local at = placeAt["line" .. k]
    fields[#fields + 1] = lineSlot("line" .. k .. "_", at[1], at[2])
    lamps[#lamps + 1] = "line" .. k
  end
  for i, lampName in ipairs(lamps) do fields[#fields + 1] = lamp(lampName, homes[i][1], homes[i][2]) end
  return panel(name)(fields)
end

return panel "GAnswer_LearnStaveGame" {
  anchor = "stretch",
  panel "New Sprite" { active = false,
    image "0" { sprite = art "slot_room_lit" }, image "1" { sprite = art "slot_room" }, image "2" { sprite = art "lamp_on" },
    image "3" { sprite = art "lamp_off" }, image "4" { sprite = art "slot_line" }, image "5" { sprite = art "slot_line_lit" },
  },
  image "BGImg" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false,
    kit.card "Image" { tag = "PlayOnly", x = -360, y = 318, size = { 230, 84 }, color = "paper",
      image "clock" { x = -70, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true, raycastTarget = false },
      text "Text" { x = 30, size = { 130, 60 }, text = "00:00", fontSize = 40, bold = true, align = "center", color = "#3B3355", raycastTarget = false },
    },
    kit.card "ScoreImg" { tag = "PlayOnly", x = 330, y = 318, size = { 200, 84 }, color = "paper",
      image "lamp" { x = -55, size = { 48, 62 }, sprite = art "lamp_on", preserveAspect = true, raycastTarget = false },
      text "Text" { x = 25, size = { 110, 60 }, text = "X0", fontSize = 40, bold = true, align = "center", color = "#3B3355", raycastTarget = false },
    },
    -- The paper the staves are drawn on: it waits under the end card with them, its corners past the card's edges.
    -- It holds the line names at the staff's left as well. The lamps wait in a tray of their own beside it.
    kit.card "paper" { tag = "PlayOnly", x = -153, y = -60, size = { 974, 440 }, color = "paper" },
    kit.card "tray" { tag = "PlayOnly", x = 500, y = -60, size = { 304, 440 }, color = "#FFE9C2" },
    kit.button "guide" { tag = "PlayOnly", x = 60, y = 318, size = { 110, 96 }, icon = "video", label = "" },
  staff("game1", true, { 1, 2, 3, 4 }, { 1, 2, 3, 4, 5 }),
  staff("game2", false, { 1, 2, 3, 4 }, { 1, 2, 3 }),
  staff("game3", false, { 1 }, { 1, 2 }),
  staff("game4", false, { 1, 2 }, { 2 }),
  },
  script "LearnStaveGameCtrl" { btn = node "BGImg/guide" },
}
