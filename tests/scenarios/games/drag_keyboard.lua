-- options: --game 74
-- The black keys' groups, four rounds: in each the child drags the loose groups into the gaps of the piano below; the
-- first group of the second round is first dropped on a gap of the other size (uh-oh, home). The game ends after the
-- fourth round and reports once, status 0 and nothing else; the end card tells of the wrong drop.
local endings = require "steps.endings"
local looks = require "steps.looks"
local keys = "GameShowScene/Host/DragKeyboardGameLayer(Clone)/GameArea/TopKeyboard/"

-- Where gap `j` of the strip is: beside a neighbour that is shown, half a group of the gap's size from its edge.
local function gapCentre(j, size)
  local left, right = find(keys .. "BottomKey" .. (j - 1)), find(keys .. "BottomKey" .. (j + 1))
  local any = (left and left.rect) and left or right
  local scale = any.rect[4] / 200
  local half = (size == 3 and 95 or 72) * scale
  local y = any.rect[2] + any.rect[4] / 2
  if left and left.rect then return left.rect[1] + left.rect[3] + half, y, scale end
  return right.rect[1] - half, y, scale
end

-- Drops loose group `i` into gap `j`: the group hangs under the finger by its top edge.
local function dropInto(i, j, size)
  local x, y, scale = gapCentre(j, size)
  drag(keys .. "TopKey" .. i, { x, y + 100 * scale }, 0.5)
  wait(0.6)
end

local function roundShows(gap, what)
  waitUntil(function() return exists(keys .. "TopKey0") and exists(keys .. "BottomKey" .. (gap == 0 and 1 or 0)) end,
            15, what)
  wait(0.5)
end

step "the first round: two pairs are missing"
roundShows(2, "the first round's groups")
wait(1)
tap("GameShowScene/Host/DragKeyboardGameLayer(Clone)/AudioBtn")
looks.check "drag-keyboard-start"
screenshot "drag-keyboard-start.png"
dropInto(0, 2, 2)
expect(exists(keys .. "BottomKey") and not exists(keys .. "TopKey0"), "the pair went into its gap")
dropInto(1, 4, 2)

step "the second round: two threes, one first dropped on the wrong gap"
wait(2.5)
expect(soundEnds("ohYeah.mp3") >= 2, "each right drop was heard")
roundShows(1, "the second round's groups")
local hx, hy = find(keys .. "TopKey0").rect[1], find(keys .. "TopKey0").rect[2]
-- A three onto the pair's place to the right of the gap: no gap of its size there.
local x, y, scale = gapCentre(1, 3)
drag(keys .. "TopKey0", { x + 167 * scale, y + 100 * scale }, 0.5)
-- The sound is a little over a second long: in a window it ends on the real clock.
waitUntil(function() return soundEnds("uhOh.mp3") >= 1 end, 5, "the wrong drop heard")
local back = find(keys .. "TopKey0").rect
expect(math.abs(back[1] - hx) < 2 and math.abs(back[2] - hy) < 2, "the three went home")
dropInto(0, 1, 3)
looks.check "drag-keyboard-mid"
screenshot "drag-keyboard-mid.png"
dropInto(1, 3, 3)

step "the third round: a three and two pairs"
wait(2.5)
roundShows(0, "the third round's groups")
dropInto(0, 5, 3)
dropInto(1, 0, 2)
dropInto(2, 6, 2)

step "the fourth round"
wait(2.5)
roundShows(3, "the fourth round's groups")
dropInto(0, 4, 2)
dropInto(1, 3, 3)
dropInto(2, 7, 3)

step "the end card"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 15, "the end card")
wait(2)
local card = text("GameShowScene/GameOverPanel/Card/Content")
looks.check "drag-keyboard-result"
screenshot "drag-keyboard-result.png"
expect(card:find("放错了1次", 1, true) ~= nil, "the card tells of the wrong drop: " .. card)

step "the result reached the server once"
local sent = endings.check(74, "won")
expect(sent:find('"score":"0"', 1, true) and sent:find('"completed_status":"0"', 1, true), "status 0, score 0: " .. sent)
expect(sent:find('"raw":""', 1, true), "no record of its own: " .. sent)
