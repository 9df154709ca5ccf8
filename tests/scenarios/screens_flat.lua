-- options: --developer
-- timeout: 1200
-- parts: 8
-- Every screen and panel that the home screen opens (each card of the three shelves, the Bluetooth and calibration
-- panels, the developer panel and every scene it opens, signing out and in), opened and left again, round after
-- round (PELLOMAR_SCENARIO_ROUNDS, 3 by default). Under ctest the walk is eight tests side by side, each on an eighth
-- of the screens and holding its own counts flat.
-- Each must have a way back, and what the app holds must not grow with the rounds: the first round fills the caches
-- and the second the pools, so live objects and nodes after the last round are those after the second.
local rounds = option("rounds", 3)
local debug = option("debug", "") ~= ""
local screens = require "steps.screens"
local home = screens.home

local targets = screens.targets()

local function openAndLeave(target)
  step("open " .. target.name)
  screens.open(target)
  -- Long enough for a loading page to hand over to its screen, and for the screen to start.
  wait(4)
  step("leave " .. target.name)
  screens.leave(target)
end

local function signOutAndIn()
  step "sign out and in"
  local grownUps = require "steps.grown_ups"
  local button = grownUps.panel .. "/SignInButton"
  grownUps.tap("SignInButton")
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
  log(("after round %d: %d kB resident, %d objects, %d nodes"):format(round, m.rss, m.objects, m.nodes))
end

if rounds > 2 then
  local settled, last = held[2], held[rounds]
  expect(last.nodes <= settled.nodes, ("nodes grew from %d to %d"):format(settled.nodes, last.nodes))
  expect(last.objects <= settled.objects + 20, ("objects grew from %d to %d"):format(settled.objects, last.objects))
end
expect(__faults() == 0, "no fault was caught")
