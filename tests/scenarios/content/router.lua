-- options: --open LoadResourceScene?redirect=StageShowScene
-- The loading page: a screen this build lacks says so and the home screen comes back; a lesson card goes through the
-- page, which fetches the lesson's files and hands the lesson to the lesson player.
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"

step "a screen that is not there yet says so and goes back"
waitUntil(function() return exists("ToastPanel") end, 15, "the coming-soon toast")
expect(text("ToastPanel"):find("敬请期待", 1, true), "the toast says it is coming")
waitUntil(function() return not exists("Canvas/board") end, 5, "the loading page closed")
waitUntil(function() return exists(card) end, 10, "the home screen again")

step "a lesson card goes through the loading page to the lesson player"
tap(card)
waitUntil(function() return exists("Canvas/board/bar/fill") end, 5, "the loading page")
screenshot "router_loading.png"
waitUntil(function()
  for _, e in ipairs(trace("scene")) do if e.name == "ZEZErizuz" then return true end end
  return false
end, 15, "the lesson player")
local scenes = {}
for _, e in ipairs(trace("scene")) do scenes[#scenes + 1] = e.name end
local all = table.concat(scenes, " ")
expect(all:find("LoadResourceScene", 1, true) < all:find("ZEZErizuz", 1, true), "the loading page came before the lesson")
waitUntil(function() return exists("ZEZErizuz/Player") end, 10, "the lesson screen")
wait(1)
screenshot "router_lesson.png"
