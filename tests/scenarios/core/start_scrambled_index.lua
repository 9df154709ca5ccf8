-- options: --play-early
-- A first start whose asset index comes back with every member of the wrong type (the archives' address a flag or a
-- number): the archives are not looked for on this device under that text, the start-up goes on with the archives it
-- has, and the home screen comes, with no repair to ask for.
local api = require "steps.api"
api.fault("asset_boudle_info", "unreadable", -1)

step "the start-up goes on with what it has"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 60, "the home screen")
expect(api.hits("asset_boudle_info") >= 1, "the index was asked for")
expect(not visible("AppLaunch/Panel/Repair"), "no repair button")
