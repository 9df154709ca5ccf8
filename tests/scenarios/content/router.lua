-- Opening a lesson card goes through the loading page; a screen this build lacks says so and the home screen
-- comes back.
step "the home screen is up"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle") end, 10, "the lesson card")

step "the card opens the loading page"
tap("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle")
waitUntil(function() return exists("Canvas/board/bar/fill") end, 5, "the loading page")
screenshot "router_loading.png"

step "a screen that is not there yet says so and goes back"
waitUntil(function() return exists("ToastPanel") end, 5, "the coming-soon toast")
expect(text("ToastPanel"):find("敬请期待", 1, true), "the toast says it is coming")
waitUntil(function() return not exists("Canvas/board") end, 5, "the loading page closed")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle") end, 5, "the home screen again")
local scenes = {}
for _, e in ipairs(trace("scene")) do scenes[#scenes + 1] = e.name end
expect(table.concat(scenes, " "):find("LoadResourceScene", 1, true), "the loading page was a scene of its own")
