-- One back from a screen that the loading page opened closes the screen and the loading page beneath it, and the
-- home screen is there again.
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards"
local card = shelf .. "/content/Card_volume-lamps"

step "a game card goes through the loading page to the game"
waitUntil(card, 15, "the volume-lamps card")
reveal(card, shelf)
tap(card)
waitUntil(function() return visible("GameShowScene/Back") end, 15, "the game screen")
local scenes = {}
for _, e in ipairs(trace("scene")) do scenes[#scenes + 1] = e.name end
local all = table.concat(scenes, " ")
expect(all:find("LoadResourceScene", 1, true) and all:find("LoadResourceScene", 1, true) < all:find("GameShowScene", 1, true),
       "the loading page came first: " .. all)

step "one back closes both"
tap "GameShowScene/Back"
waitUntil(function() return not exists("GameShowScene") end, 10, "the game closed")
expect(not exists("Canvas/board"), "the loading page closed with it")
waitUntil(function() return visible(card) end, 10, "the home screen again")
frames(10)
expect(not exists("Canvas/board") and not exists("GameShowScene"), "and nothing came back")
