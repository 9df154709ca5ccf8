-- Opens the sample lesson once, so that its files are stored for the timed open.
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
step "open the lesson once"
waitUntil(function() return exists(card) end, 15, "the lesson card")
tap(card)
waitUntil(function() return exists("ZEZErizuz/Player/controlContentNode/bottomNode/playButton") end, 30, "the lesson screen")
wait(1)
