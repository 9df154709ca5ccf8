-- options: --edition main
-- In the edition held upright the lesson screen turns the screen to landscape, where its video and bars are drawn,
-- and back again when the child leaves it.
local player = "ZEZErizuz/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local home = "MainCanvas/PanelLayer/HomePanel"

local lessonPlayer = require "steps.player"
local function showBars() lessonPlayer.showBars(player) end

step "open the lesson from the lessons shelf"
waitUntil(function() return exists(home .. "/Shelf_lessons/Cards/content/Card_twinkle") end, 15, "the lesson card")
-- The shelves' cards show their pictures upright too, not blank white boxes.
for _, card in ipairs({ "Shelf_lessons/Cards/content/Card_guitar-twinkle", "Shelf_games/Cards/content/Card_african-drum",
                        "Shelf_practice/Cards/content/Card_choice-staves" }) do
  waitUntil(function() return drawn(home .. "/" .. card .. "/Picture") end, 5, card .. "'s picture")
end
screenshot "lesson-upright-home.png"
openCard("lessons", "twinkle")
waitUntil(function() return exists(bottom .. "playButton") end, 15, "the lesson screen")
wait(10)
showBars()
for _, part in ipairs({ "topNode/backButtonn", "topNode/titleCard", "topNode/speedButton", "bottomNode/playButton",
                        "bottomNode/VideoSeekSlider", "bottomNode/allTime" }) do
  expect(visible(bars .. part), part .. " is on screen")
end
expectText(bars .. "topNode/titleCard/titleTextNode", "小星星")
screenshot "lesson-upright-bars.png"

step "a drag across the turned screen moves the lesson"
lessonPlayer.dragMovesOn(player)

step "back home, upright again"
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
screenshot "lesson-upright-leave.png"
tap "LeaveButton"
waitUntil(function() return not exists("ZEZErizuz") and visible(home .. "/Shelf_lessons") end, 10, "the home screen")
wait(1)
screenshot "lesson-upright-back-home.png"
