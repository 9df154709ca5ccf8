-- options: --seed 7 --play-early
-- A restless child, a thousand touches all over the app (PELLOMAR_SCENARIO_ACTIONS for more), while the server now
-- and then fails, stalls, is cut off or answers garbage from the very first request on, and answers with members of
-- the wrong type (PELLOMAR_SCENARIO_RETYPED of its JSON replies). Any caught fault ends the run with the actions that
-- led to it; the same `--seed` plays the same run again. Against a server of one's own (`--server URL`) that
-- server's own `--faults` and `--retyped` do the failing.
local embedded = serverFaults ~= nil
if embedded then
  serverFaults(option("faults", 0.05), seed(), option("stall", 2))
  serverRetyped(option("retyped", 0))
end

step "the start-up, with the server failing from its first request"
local home = "MainCanvas/PanelLayer/HomePanel"
-- A child taps whatever the start-up offers: the repair after a failed update, the advert's skip.
local offers = { "AppLaunch/Panel/Repair", "StartAdvertCanvas/StartAdvert/jumpBtn" }
local function homeUp() return exists(home) and visible(home) end
local function offered()
  for _, offer in ipairs(offers) do
    if exists(offer) and visible(offer) then return offer end
  end
end
local started = now()
while not homeUp() do
  waitUntil(function() return homeUp() or offered() ~= nil end, 300, "the home screen")
  local offer = offered()
  if offer and not homeUp() then tap(offer) end
  expect(now() - started < 300, "the home screen within 300 s of the start")
end

step "the restless child's touches"
-- A screen that keeps the child, with no way back, close or home to touch for a long stretch, fails the run.
local s = monkey(option("actions", 1000), { home = home, stuckActions = option("stuck_actions", 300),
                                           stuckSeconds = option("stuck_seconds", 120) })
if embedded then log(("the server met %d faults"):format(serverFaultsMet())) end
expect(#s.scenes >= 3, "the monkey went past the home screen: " .. table.concat(s.scenes, " "))
expect(s.controls >= 30, "the monkey touched many controls: " .. s.controls)
