-- The instrument jigsaw: the layout of the instrument in play, its pieces, outlines and the next button.
local jigsaw = {}

jigsaw.game = "GameShowScene/Host/PuzzleGame(Clone)/"
jigsaw.area = jigsaw.game .. "BgImg/GameDragArea/"

--- The layout of an instrument ("PuzzleGameType4" for the erhu).
function jigsaw.layout(name) return jigsaw.area .. name .. "(Clone)/" end

--- Where piece `k` is now: in its slot while it waits, on its outline once placed.
function jigsaw.piece(layout, k)
  local on = layout .. "Outlines/_" .. k .. "/" .. k
  if exists(on) then return on end
  return layout .. "Slots/Slot" .. k .. "/" .. k
end

function jigsaw.outline(layout, k) return layout .. "Outlines/_" .. k end

--- Waits until the layout shows with its pictures loaded.
function jigsaw.shown(layout, pieces)
  waitUntil(function()
    if not visible(layout .. "Outlines") then return false end
    for k = 0, pieces - 1 do
      local p = find(jigsaw.piece(layout, k))
      if not (p and p.picture) then return false end
    end
    return true
  end, 20, "the pieces of " .. layout)
  wait(0.5)
end

--- Drags piece `k` onto outline `to` and lets the glide end.
function jigsaw.drop(layout, k, to)
  drag(jigsaw.piece(layout, k), jigsaw.outline(layout, to), 0.6)
  wait(0.4)
end

--- Puts every piece on its own outline, then waits for the whole instrument and its next button.
function jigsaw.complete(layout, pieces, from)
  for k = from or 0, pieces - 1 do
    jigsaw.drop(layout, k, k)
    expect(exists(layout .. "Outlines/_" .. k .. "/" .. k), "piece " .. k .. " sits on its outline")
  end
  waitUntil(function() return visible(layout .. "Whole/Next") end, 5, "the whole instrument")
  wait(1)
end

return jigsaw
