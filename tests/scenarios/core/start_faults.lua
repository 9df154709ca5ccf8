-- options: --play-early --seed 11
-- A first start behind a network that answers every start-up request with a Wi-Fi login page, while the server fails, stalls,
-- is cut off or garbles a third of all other requests from the first one on: the start-up asks again, goes on with
-- the archives it has, and the home screen comes.
local api = require "steps.api"
api.fault("asset_boudle_info", "garbled", -1)
serverFaults(0.3, seed(), 1)

step "the start-up goes on with what it has"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 120, "the home screen")
local asked = api.hits("asset_boudle_info")
expect(asked >= 3, "the start-up asked again after the login page")
expect(not visible("AppLaunch/Panel/Repair"), "no repair button")
log(("the server met %d faults"):format(serverFaultsMet()))
