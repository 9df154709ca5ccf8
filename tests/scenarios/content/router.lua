-- Opening a lesson card goes through the loading page, which hands the lesson to the lesson player.
step "the home screen is up"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle") end, 10, "the lesson card")

step "the card opens the loading page"
tap("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle")
waitUntil(function() return exists("Canvas/board/bar/fill") end, 5, "the loading page")
screenshot "router_loading.png"

step "the loading page hands the lesson to its player"
waitUntil(function() return exists("ZEZErizuz/Player/controlContentNode/bottomNode/playButton") end, 10, "the lesson player")
local scenes = {}
for _, e in ipairs(trace("scene")) do scenes[#scenes + 1] = e.name end
expect(table.concat(scenes, " "):find("LoadResourceScene", 1, true), "the loading page was a scene of its own")
waitUntil(function()
  for _, e in ipairs(trace("scene")) do if e.name == "ZEZErizuz" then return true end end
  return false
end, 10, "the lesson player")
