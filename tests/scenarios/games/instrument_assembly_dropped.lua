-- options: --game 28
-- Keys let go far from their places fall back into the tray, turned every which way, and lie there whole: none of
-- them hangs below the screen's edge, where a child could not see all of it or pick it up again.
local assembly = require "steps.assembly"

step "six keys in a heap"
assembly.ready("Piano", 6)
local tray = assembly.pieces("Piano")
local size = screenSize()

-- A key the child can reach, one not dropped yet in this round first: keys in the heap cover each other.
local function reachableKey(dropped)
  local any
  for _, t in ipairs(measured().targets) do
    local pitch = t.reachable and t.path:match("PianoPieces/(%d+)$")
    if pitch and not dropped[pitch] then return pitch end
    any = any or pitch
  end
  return any
end

step "the keys dropped, one after another, on the empty stage either side of the piano"
for round = 1, 2 do
  local dropped = {}
  for _ = 1, 6 do
    local pitch = reachableKey(dropped)
    expect(pitch, "a key to pick up")
    dropped[pitch] = true
    local key = tray .. "/" .. pitch
    drag(key, { round == 1 and 150 or size[1] - 150, 420 }, 0.4)
    wait(1.4) -- the fall back into the tray takes a second
    local r = find(key).rect
    expect(r[2] >= 0 and r[2] + r[4] <= size[2] and r[1] >= 0 and r[1] + r[3] <= size[1],
           ("key %s lies on the screen after it fell back: %s"):format(pitch, table.concat(r, " ")))
  end
end
expect(#requests("mini/upload_data/") == 0, "a key let go anywhere is no answer and posts nothing")
screenshot "instrument-assembly-dropped.png"
