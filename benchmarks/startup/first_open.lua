-- A tap on a card of the home screen until the first frame the window shows with what it opened, on the real clock:
-- the finger is lifted off the card, the card opens its screen through the loader, and the frame that first shows that
-- screen over the loader reaches the screen. Each open logs "FIRST OPEN <card> <ms> ms". The cards are those of the shelves
-- in PELLOMAR_SCENARIO_SHELVES ("games,lessons" unless told), or only those named in PELLOMAR_SCENARIO_CARDS (names
-- joined by commas), or every n-th of them from the k-th (PELLOMAR_SCENARIO_PART=k/n); PELLOMAR_SCENARIO_STEPS is the
-- folder of the scenarios' shared steps. With PELLOMAR_SCENARIO_STAY each screen is left open that many seconds (its
-- files come meanwhile) before the way back.
package.path = option("steps", "tests/scenarios") .. "/?.lua;" .. package.path
local screens = require "steps.screens"

local loader = "LoadResourceScene"
local stay = option("stay", 0)

local function wanted()
  local only = {}
  for name in (option("cards", "")):gmatch("[^,]+") do only[name] = true end
  local part, parts = (option("part", "1/1")):match("^(%d+)/(%d+)$")
  part, parts = tonumber(part) or 1, tonumber(parts) or 1
  local targets, seen, onShelves = {}, 0, {}
  for shelf in (option("shelves", "games,lessons")):gmatch("[^,]+") do
    local within = screens.home .. "/Shelf_" .. shelf .. "/Cards"
    for _, name in ipairs(shelfCards(shelf)) do
      seen = seen + 1
      onShelves[name] = true
      if (next(only) == nil or only[name]) and (seen - part) % parts == 0 then
        targets[#targets + 1] = { path = within .. "/content/" .. name, within = within, name = name }
      end
    end
  end
  -- A card named that no shelf holds is a wrong name, told as such.
  for name in pairs(only) do
    if not onShelves[name] then fail("no card " .. name .. " on the shelves " .. option("shelves", "games,lessons")) end
  end
  return targets
end

-- The newest screen opened since `t0` (on the app's clock), once it is not the loader (which some screens keep
-- under them).
local function openedSince(t0)
  local newest
  for _, e in ipairs(trace("scene")) do
    if e.t >= t0 then newest = e.name end
  end
  if newest and newest ~= loader and newest ~= "MainUIScene" then return newest end
end

local function timeOpen(target, last)
  -- The card brought into reach as a child swipes to it, and a moment for the shelf to come to rest.
  screens.open({ path = target.path, within = target.within, name = target.name, swipeOnly = true })
  wait(1.5)
  local x, y, why = table.unpack(__locate(target.path))
  if not x then fail("cannot touch " .. target.name .. ": " .. tostring(why)) end
  local t0 = now()
  __tap(x, y)
  -- The finger goes down in the next frame and is lifted in the one after, where the card opens what it opens: the
  -- time runs from the end of the frame before the lift.
  local polls, tapped, upAt, upSeen, shown, scene, before = 0
  local giveUp = now() + 30
  waitUntil(function()
    if now() > giveUp then return true end
    polls = polls + 1
    if polls < 2 then return false end
    if polls == 2 then tapped = realNow() end
    if not upAt then
      -- A poll comes after each whole frame: the screen told in this one was drawn in the frame just ended, when
      -- that frame reached the window, so the frames are counted from the poll before.
      scene = openedSince(t0)
      if scene then
        upAt, upSeen = before or framesShown(), realNow()
      else
        before = framesShown()
        return false
      end
    end
    local drawn, at = framesShown()
    if drawn > upAt then
      shown = at
      return true
    end
    return false
  end, 40, "the screen of " .. target.name)
  -- A card whose screen never showed is told as such, and the walk goes on to the next.
  if not shown then
    log(("FIRST OPEN %s -1 ms (nothing shown within 30 s)"):format(target.name))
    screens.leave(target, 20)
    return
  end
  log(("FIRST OPEN %s %.1f ms (%s, up after %.1f ms)"):format(target.name, (shown - tapped) * 1000, scene,
    (upSeen - tapped) * 1000))
  if stay > 0 then wait(stay) end
  if not last then screens.leave(target, 20) end
end

step "the home screen is free to touch"
waitUntil(function() return visible(screens.home .. "/Buttons/GrownUpButton") and not visible("StartAdvertCanvas/StartAdvert") end,
  15, "the home screen")
local targets = wanted()
for i, target in ipairs(targets) do
  step("open " .. target.name)
  timeOpen(target, i == #targets)
end
