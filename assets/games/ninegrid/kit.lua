-- The nine-grid boards. A playing board holds its cells first and then the slots of its tiles, one for each cell;
-- a cell holds a text, a picture and a speaker (all hidden until its item is known), and a slot holds its tile. The
-- review board holds nine framed pictures and its banner. Boards are drawn at twice their size on the screen, so
-- sizes here are doubled; the game places cells and slots for the screen it is on.
local art = function(name) return sprite("games/ninegrid/art/" .. name) end
local ink = "#3B3355"

local function cell(j)
  return image("_" .. j) {
    size = { 292, 292 }, sprite = art "cell",
    text "Text" { size = { 260, 260 }, text = "", fontSize = 64, bold = true, align = "center", color = ink,
                  active = false, raycastTarget = false },
    image "image" { size = { 260, 260 }, preserveAspect = true, active = false, raycastTarget = false },
    image "sound" { size = { 200, 200 }, sprite = art "speaker", preserveAspect = true, active = false,
      image "playing" { anchor = "stretch", sprite = art "playing", raycastTarget = false, active = false },
      image "wave1" { anchor = "stretch", sprite = art "wave1", color = "#FFFFFF00", raycastTarget = false, active = false },
      image "wave2" { anchor = "stretch", sprite = art "wave2", color = "#FFFFFF00", raycastTarget = false, active = false },
      -- Beside an instrument's shadow, which the speaker then shows, a small speaker says it still speaks.
      image "badge" { sprite = art "speaker", preserveAspect = true, raycastTarget = false, active = false },
      script "Button" { transition = 2 },
      script "AudioSource" {},
    },
  }
end

local function slot(p)
  return image("slot" .. p) {
    size = { 292, 292 }, sprite = art "slot", raycastTarget = false,
    image "piece" { size = { 260, 260 }, sprite = art "tile", active = false,
      image "picture" { anchor = "stretch", size = { -44, -44 }, preserveAspect = true, raycastTarget = false },
      script "DropDrag" {},
      script "NineGameDragLamp" {},
    },
  }
end

return {
  nineBoard = part(function(name, fields)
    local cells = take(fields, "cells", 4)
    local children = {}
    for j = 0, cells - 1 do children[#children + 1] = cell(j) end
    for p = 0, cells - 1 do children[#children + 1] = slot(p) end
    return panel(name) (rest(fields, { size = { 2668, 1500 }, children }))
  end),

  nineReview = part(function(name, fields)
    local children = {}
    for k = 0, 8 do
      children[#children + 1] = image("frame" .. k) { size = { 292, 292 }, sprite = art "cell_done", raycastTarget = false,
        image "picture" { size = { 260, 260 }, preserveAspect = true, raycastTarget = false } }
    end
    children[#children + 1] = image "ribbon" { size = { 720, 150 }, sprite = art "ribbon", raycastTarget = false,
      text "words" { anchor = "stretch", y = 10, size = { -160, -40 }, text = "都配好啦！", fontSize = 64, bold = true,
                     align = "center", color = "#FFFFFF", raycastTarget = false } }
    children[#children + 1] = image "sparkleLeft" { size = { 120, 120 }, sprite = art "sparkle", raycastTarget = false }
    children[#children + 1] = image "sparkleRight" { size = { 90, 90 }, sprite = art "sparkle", raycastTarget = false }
    return panel(name) (rest(fields, { size = { 2668, 1500 }, children }))
  end),
}
