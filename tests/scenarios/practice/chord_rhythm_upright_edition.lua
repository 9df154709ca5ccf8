-- options: --edition main
local endings = require "steps.endings"
-- The strumming practice from the practice shelf of the edition held upright: it is drawn for landscape, so it turns
-- the screen while it is open, its whole result lies on the screen, and home is upright again once the child leaves.
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local practice = "ChordRhythmScene/ChordPracticeRhythm(Clone)"
local result = practice .. "/PracticeResultPanel"

local function landscape()
  local size = screenSize()
  return size[1] > size[2]
end

-- Wholly inside the screen, not only touching it.
local function inside(path)
  local rect = find(path).rect
  local size = screenSize()
  expect(rect ~= nil, path .. " has a place on the screen")
  return rect[1] >= 0 and rect[2] >= 0 and rect[1] + rect[3] <= size[1] and rect[2] + rect[4] <= size[2]
end

step "the practice opens turned to landscape"
expect(not landscape(), "the home screen is upright")
openCard("practice", "chord-rhythm")
waitUntil(function() return visible(practice .. "/Back") end, 15, "the practice")
expect(landscape(), "the practice turned the screen")
for _, part in ipairs({ "Board", "Score", "pbBar", "Back" }) do
  expect(inside(practice .. "/" .. part), part .. " on the screen")
end
screenshot "chord-rhythm-upright-edition.png"

step "its result lies on the screen whole"
waitUntil(function() return visible(result .. "/buttom/left") end, 150, "the result")
for _, part in ipairs({ "center/normalResult/circleBg", "center/normalResult/detailedBg", "buttom/left" }) do
  expect(inside(result .. "/" .. part), part .. " on the screen")
end
wait(1)
-- The play waits under its result: no bar of the way done under the buttons, no running score beside the card.
-- The practice's own way back stays: after a failed run "again" is the card's only button.
for _, path in ipairs(endings.shownBeside(result .. "/center/card", result)) do
  expect(path:find(practice .. "/Back", 1, true) == 1, "the play waits under the strumming result: " .. path)
end
-- The mascot stands on the card, beside the ring and the list, not over the card's corner.
local function within(a, b)
  return a[1] >= b[1] and a[2] >= b[2] and a[1] + a[3] <= b[1] + b[3] and a[2] + a[4] <= b[2] + b[4]
end
local function apart(a, b)
  return a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1] or a[2] + a[4] <= b[2] or b[2] + b[4] <= a[2]
end
local mascot = find(result .. "/center/result").rect
expect(within(mascot, find(result .. "/center/card").rect), "the mascot stands on the card")
for _, part in ipairs({ "circleBg", "detailedBg" }) do
  expect(apart(mascot, find(result .. "/center/normalResult/" .. part).rect), "the mascot stands clear of " .. part)
end
screenshot "chord-rhythm-upright-result.png"

step "back home, upright again"
tap(result .. "/buttom/left")
waitUntil(function() return visible(practice .. "/Back") and not visible(result) end, 10, "the practice again")
tap(practice .. "/Back")
waitUntil(function() return visible(shelf) end, 10, "the home screen")
wait(1)
expect(not landscape(), "home is upright again")
screenshot "chord-rhythm-upright-home.png"
