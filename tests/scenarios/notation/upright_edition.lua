-- options: --edition main
-- In the edition held upright the score screens turn the screen to landscape, where they are drawn, so that every
-- control can be touched, and turn back when the child leaves them.
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"

local function open(card, ready)
  openCard("practice", card)
  waitUntil(ready, 15, "the score screen")
  wait(1)
end

step "the score book shows all its controls"
open("showcase", "NotationShowcase/controls/play")
-- A tap fails on a control that is off the screen.
tap "NotationShowcase/controls/page"
tap "NotationShowcase/controls/play"
wait(1)
screenshot "notation-upright-showcase.png"
tap "NotationShowcase/back"
waitUntil(function() return visible(shelf) end, 10, "the home screen")

step "score practice too"
open("score", "NotationPractice/back")
tap "NotationPractice/controls/again"
screenshot "notation-upright-practice.png"
tap "NotationPractice/back"
waitUntil(function() return visible(shelf) end, 10, "the home screen")
wait(1)
screenshot "notation-upright-home.png"
