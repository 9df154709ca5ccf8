-- options: --seed 7
-- A restless child, a thousand touches all over the app (PELLOMAR_SCENARIO_ACTIONS for more), while the server now
-- and then fails, stalls, is cut off or answers garbage. Any caught fault ends the run with the actions that led to it;
-- the same `--seed` plays the same run again.
serverFaults(option("faults", 0.05), seed(), option("stall", 2))
local s = monkey(option("actions", 1000))
log(("the server met %d faults"):format(serverFaultsMet()))
expect(#s.scenes >= 3, "the monkey went past the home screen: " .. table.concat(s.scenes, " "))
expect(s.controls >= 30, "the monkey touched many controls: " .. s.controls)
