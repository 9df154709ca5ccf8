-- A first start: the archives are put in place, the sample learner is signed in, and the home screen shows its three
-- shelves with the cards of the sample server.
local api = require "steps.api"
step "the home screen is up"
waitUntil(function() return exists("MainCanvas/PanelLayer/HomePanel") end, 10, "the home panel")
local scenes = {}
for _, e in ipairs(trace("scene")) do scenes[#scenes + 1] = e.name end
expect(table.concat(scenes, " "):find("AppLaunchScene", 1, true), "the start-up scene came first")
expect(table.concat(scenes, " "):find("MainUIScene", 1, true), "then the main scene")

step "the shelves hold the sample cards"
local function holds(names, name)
  for _, n in ipairs(names) do if n == name then return true end end
  return false
end
expect(holds(shelfCards("practice"), "Card_tuner"), "the tuner card")
expect(holds(shelfCards("lessons"), "Card_twinkle"), "a lesson card")
expect(holds(shelfCards("games"), "Card_shoot-birds"), "a game card")

step "a card that does not fit is found by swiping the shelf"
reveal("MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards/content/Card_tuner",
       "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards")

step "the learner is signed in through the server"
local signedIn = false
for _, e in ipairs(trace("call")) do
  if e.name == "analytics.signIn" and e.text == "10001" then signedIn = true end
end
expect(signedIn, "the sample learner signed in")

step "the device's place is looked up on the map service, then posted"
waitUntil(function() return serverHits("/map/geocoder/v2/") == 1 end, 10, "one look-up of the fix")
waitUntil(function() return api.hits("location") == 1 end, 10, "the location post after it")
