-- A game opened from its card and left by its back button, on the real clock, as a child goes back home: from the tap
-- on the way back until the home screen draws no frame for a second (its last frame), the longest frame meanwhile;
-- then the games shelf dragged to and fro, its longest frame. Each card
-- logs "BACK HOME <card> <ms> ms to still, longest frame <ms> ms, shelf longest frame <ms> ms". The cards are those
-- named in PELLOMAR_SCENARIO_CARDS (joined by commas); PELLOMAR_SCENARIO_STEPS is the folder of the scenarios'
-- shared steps.
package.path = option("steps", "tests/scenarios") .. "/?.lua;" .. package.path
local screens = require "steps.screens"

local shelf = screens.home .. "/Shelf_games/Cards"
local stay = 3

-- The main loop's frames from now until the window has shown nothing new for `quiet` seconds (at most `longest`):
-- the time of the last frame shown, after `t0`, and the longest frame: the time between two turns of the loop that
-- each drew one, a loop that rests between frames (a still screen) counting nothing for its rest.
local function watchFrames(t0, quiet, longest, during)
  local lastCount, lastShown = framesShown()
  local previous, drewBefore, worst = realNow(), true, 0
  waitUntil(function()
    if during then during() end
    local at = realNow()
    local count, shown = framesShown()
    local drew = count ~= lastCount
    if drew and drewBefore then worst = math.max(worst, at - previous) end
    previous, drewBefore = at, drew
    if drew then lastCount, lastShown = count, shown end
    return at - math.max(lastShown, t0) >= quiet or at - t0 > longest
  end, longest + 5, "a still screen")
  return lastShown - t0, worst
end

local function backHome(name)
  local target = { path = shelf .. "/content/" .. name, within = shelf, name = name }
  screens.open(target)
  waitUntil(function()
    local newest
    for _, e in ipairs(trace("scene")) do newest = e.name end
    return newest and newest ~= "LoadResourceScene" and newest ~= "MainUIScene"
  end, 30, "the screen of " .. name)
  wait(stay)
  local back = screens.backButton(1)
  if not back then fail("no way back from " .. name) end
  local t0 = realNow()
  __tap(back.x, back.y)
  local toStill, longest = watchFrames(t0, 1, 20)
  if not screens.atHome(target) then fail("not back home from " .. name) end
  -- The shelf dragged to and fro, as in the shelf's own figure, its frames watched meanwhile.
  local x, y = table.unpack(__locate(shelf))
  if not x then fail("cannot touch the shelf") end
  local drags = 0
  local dragT0 = realNow()
  local _, shelfLongest = watchFrames(dragT0, 0.5, 10, function()
    if drags < 4 and realNow() - dragT0 > drags * 0.7 then
      drags = drags + 1
      local by = drags % 2 == 1 and -500 or 500
      __drag(x, y, x + by, y, 0.6)
    end
  end)
  log(("BACK HOME %s %.1f ms to still, longest frame %.1f ms, shelf longest frame %.1f ms"):format(name,
    toStill * 1000, longest * 1000, shelfLongest * 1000))
end

step "the home screen is free to touch"
waitUntil(function() return visible(screens.home .. "/Buttons/GrownUpButton") and not visible("StartAdvertCanvas/StartAdvert") end,
  15, "the home screen")
for name in (option("cards", "")):gmatch("[^,]+") do
  step("back home from " .. name)
  backHome(name)
end
