-- options: --game 13
-- The drag-bar-line game where the staff and the tray meet: a bar line taken off the staff and let go low, just
-- above the tray, goes back into its slot; one from the tray let go 200 below where bar lines rest on the staff goes
-- home, and one let go 170 below it, a little above the tray, is placed on the staff.
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local game = dragbar.game
local track = game .. "staffCard/staff/content/track-0"
local beats = track .. "/beatContentNode/ccNode-"
local slot = game .. "tray/1"
local placed = track .. "/1"

local function inTray() return exists(slot .. "/1") end
local function gapX() return (find(beats .. 6).rect[1] + 36 + find(beats .. 7).rect[1]) / 2 end
local function middleY(path)
  local r = find(path).rect
  return r[2] + r[4] / 2
end

dragbar.question(3)

step "a bar line placed on the staff shows where bar lines rest"
dragbar.between(1, 6, 7)
expect(exists(placed) and not inTray(), "on the staff")
local rest = middleY(placed)
looks.check "drag-bar-lines-edges-placed"
screenshot "drag-bar-lines-edges-placed.png"

step "taken off the staff and let go low, 160 above its slot's middle, it goes back into the tray"
drag(placed, { gapX(), middleY(slot) + 160 }, 0.4)
wait(0.9)
expect(inTray(), "back in its slot")

step "from the tray, let go 200 below where bar lines rest, it goes home"
drag(slot .. "/1", { gapX(), rest - 200 }, 0.4)
wait(0.9)
expect(inTray(), "home in its slot")

step "let go 170 below it, a little above the tray, it is placed on the staff"
drag(slot .. "/1", { gapX(), rest - 170 }, 0.4)
wait(0.9)
expect(exists(placed) and not inTray(), "on the staff")
screenshot "drag-bar-lines-edges-low.png"
