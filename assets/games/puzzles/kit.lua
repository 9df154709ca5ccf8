-- The instrument jigsaw's layouts, one part for all five: `kit.puzzleLayout "PuzzleGameType1" { layout = 1 }`.
-- A layout's children, by index, are the game's contract: 0 the outlines (outline i is where piece i goes), 1 the
-- slots of the tray (child 0 of each slot is a piece), 2 the glow with its rays, 3 the dancing notes, 4 the whole
-- instrument with its next button (child 0) and its name (child 1). The table below holds what differs: the
-- picture's size and how it is cut, and where the tray's slots are.

local art = function(name) return sprite("games/puzzles/art/" .. name) end
local ink = "#3B3355"
-- Where the picture is put together, and where the whole instrument shows at the end.
local BOARD = { -250, -110 }
local WHOLE = { -120, -100 }
-- The middle of the tray, where the finished instrument's name and next button stand.
local TRAY_MIDDLE = 410
-- A piece waits in the tray at this share of its size on the picture, unless its layout names its own (a band of
-- four is lower than a finger needs at this share).
local TRAY = 0.75

local twoColumns = { { 300, 30 }, { 520, 30 }, { 300, -220 }, { 520, -220 } }
local layouts = {
  -- Upright, in three bands from the top: a violin, a pipa.
  [1] = { size = { 240, 460 }, rows = 3, cols = 1, tray = { { 300, 30 }, { 520, 30 }, { 410, -220 } } },
  -- Lying down, in three pieces from the left: a guitar, a flute.
  [2] = { size = { 660, 270 }, rows = 1, cols = 3, tray = { { 300, 40 }, { 520, 40 }, { 410, -210 } } },
  -- Anything else, in four quarters: a drum, a gong.
  [3] = { size = { 400, 400 }, rows = 2, cols = 2, tray = twoColumns },
  -- The erhu, tall and thin, in three bands.
  [4] = { size = { 220, 460 }, rows = 3, cols = 1, tray = { { 300, 30 }, { 520, 30 }, { 410, -220 } } },
  -- The morin khuur, its horse's head on top, in four bands.
  [5] = { size = { 260, 460 }, rows = 4, cols = 1, tray = twoColumns, trayShare = 0.8 },
}

local parts = {}

parts.puzzleLayout = part(function(name, fields)
  local look = layouts[take(fields, "layout", 1)]
  local w, h = look.size[1], look.size[2]
  local pw, ph = w / look.cols, h / look.rows
  local outlines, slots = {}, {}
  local i = 0
  for r = 1, look.rows do
    for c = 1, look.cols do
      local x = -w / 2 + (c - 0.5) * pw
      local y = h / 2 - (r - 0.5) * ph
      outlines[#outlines + 1] = image("_" .. i) { x = x, y = y, size = { pw, ph }, sprite = art "outline_blank",
                                                   preserveAspect = false }
      local at = look.tray[i + 1]
      local share = look.trayShare or TRAY
      slots[#slots + 1] = panel("Slot" .. i) { x = at[1], y = at[2], size = { pw * share, ph * share },
        image(tostring(i)) { size = { pw * share, ph * share }, sprite = art "piece_blank",
                             script "Outline" { effectColor = "#7BD389", effectDistance = { 6, -6 } } },
      }
      i = i + 1
    end
  end
  return panel(name) (rest(fields, {
    anchor = "stretch",
    panel "Outlines" { x = BOARD[1], y = BOARD[2], size = { w, h }, outlines },
    panel "Slots" { anchor = "stretch", slots },
    panel "Glow" { x = WHOLE[1], y = WHOLE[2], size = { 10, 10 }, active = false,
      image "Rays" { size = { 1500, 1500 }, sprite = sprite "game_kit/art/result_rays", color = "#FFC84599",
                     raycastTarget = false },
    },
    panel "Anim" { x = WHOLE[1], y = WHOLE[2], size = { w + 300, h }, active = false,
      image "NoteLeft" { x = -(w / 2) - 90, y = h / 4, size = { 110, 110 }, sprite = sprite "kit/art/icon_notes",
                         preserveAspect = true, raycastTarget = false },
      image "NoteRight" { x = w / 2 + 90, y = -h / 6, size = { 100, 100 }, sprite = sprite "kit/art/icon_note",
                          preserveAspect = true, raycastTarget = false },
      script "Animator" {},
    },
    image "Whole" { x = WHOLE[1], y = WHOLE[2], size = { w, h }, sprite = art "piece_blank", preserveAspect = true,
                    raycastTarget = false, active = false,
      kit.button "Next" { icon = "next", label = "下一个", color = "grass", x = TRAY_MIDDLE - WHOLE[1], y = -150,
                          size = { 260, 104 } },
      kit.card "Name" { x = TRAY_MIDDLE - WHOLE[1], y = 40, size = { 240, 90 }, color = "paper",
        text "Text" { anchor = "stretch", text = "", fontSize = 40, bold = true, align = "center", color = ink,
                      raycastTarget = false },
      },
    },
  }))
end)

return parts
