-- Every screen and panel that the home screen opens (each card of the three shelves, the Bluetooth and calibration
-- panels, signing out and in), opened and left again, round after round (PELLOMAR_SCENARIO_ROUNDS, 3 by default).
-- Each must have a way back, and what the app holds must not grow with the rounds: the first round fills the caches
-- and the second the pools, so live objects and nodes after the last round are those after the second.
local rounds = option("rounds", 3)
local debug = option("debug", "") ~= ""
local home = "MainCanvas/PanelLayer/HomePanel"
local backWords = { "back", "close", "return", "leave", "cancel", "skip", "exit", "quit" }

local function isBack(name)
  local lower = name:lower()
  for _, word in ipairs(backWords) do if lower:find(word, 1, true) then return true end end
  return false
end

local function onScreen(path) return __locate(path)[1] ~= nil end

local function atHome(target)
  return #__touchables() > 0 and onScreen(target.path) and not exists("LoadResourceScene")
end

-- What can take the child back from where it is now: a back or close button outside the home screen; where there
-- are several, the `try`-th of them, so that one that only goes back within the screen is not pressed for ever.
local function backButton(try)
  local backs = {}
  for _, t in ipairs(__touchables()) do
    if isBack(t.name) and not t.path:find(home, 1, true) then backs[#backs + 1] = t end
  end
  if #backs > 0 then return backs[(try - 1) % #backs + 1] end
end

local targets = {}
for _, shelf in ipairs({ "lessons", "games", "practice" }) do
  local within = home .. "/Shelf_" .. shelf .. "/Cards"
  waitUntil(function() return visible(within .. "/content") and #find(within .. "/content").childNames > 0 end, 20,
            "the cards of the " .. shelf .. " shelf")
  for _, name in ipairs(find(within .. "/content").childNames) do
    targets[#targets + 1] = { path = within .. "/content/" .. name, within = within, name = name }
  end
end
for _, name in ipairs({ "BluetoothButton", "CalibrationButton" }) do
  targets[#targets + 1] = { path = home .. "/Buttons/" .. name, name = name }
end
expect(#targets >= 10, "the home screen opens many screens: " .. #targets)

local function openAndLeave(target)
  step("open " .. target.name)
  if target.within then
    -- The shelf is swiped towards the card, whichever side it is on.
    local _, _, why = table.unpack(__locate(target.path))
    local x = why and tonumber(why:match("off screen, at %((%-?[%d%.]+)"))
    reveal(target.path, target.within, (x and x < 0) and { 400, 0 } or { -400, 0 })
  end
  tap(target.path)
  -- Long enough for a loading page to hand over to its screen, and for the screen to start.
  wait(4)
  step("leave " .. target.name)
  for try = 1, 12 do
    if atHome(target) then return end
    local back = backButton(try)
    if back then
      __tap(back.x, back.y)
      wait(1.5)
    else
      -- What stands in the way is touched, as a child would: a picture that waits for a tap, a player that hides its
      -- bars while it plays.
      local any = __touchables()[1]
      if any then __tap(any.x, any.y) else __tap(667, 375) end
      wait(1)
    end
  end
  waitUntil(function() return atHome(target) end, 10, "the home screen again after " .. target.name)
end

local function signOutAndIn()
  step "sign out and in"
  local button = home .. "/Buttons/SignInButton"
  tap(button)
  wait(1)
  tap(button)
  tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
  waitUntil(function() return not exists("MainCanvas/PanelLayer/LoginPanel") end, 5, "the sign-in panel closed")
  wait(2.5)
end

local held = {}
for round = 1, rounds do
  for _, target in ipairs(targets) do
    local before = memory()
    openAndLeave(target)
    if debug then
      wait(1)
      local after = memory()
      log(("round %d %s: %+d nodes, %+d objects"):format(round, target.name, after.nodes - before.nodes,
                                                          after.objects - before.objects))
    end
  end
  signOutAndIn()
  -- Toasts and what is let go at the end of a frame are gone before counting.
  wait(3)
  local m = memory()
  held[round] = m
  if round <= 2 or round == rounds or round % 10 == 0 then
    log(("after round %d: %d kB resident, %d objects, %d nodes"):format(round, m.rss, m.objects, m.nodes))
  end
end

if rounds > 2 then
  local settled, last = held[2], held[rounds]
  expect(last.nodes <= settled.nodes, ("nodes grew from %d to %d"):format(settled.nodes, last.nodes))
  expect(last.objects <= settled.objects + 20, ("objects grew from %d to %d"):format(settled.objects, last.objects))
end
expect(__faults() == 0, "no fault was caught")
