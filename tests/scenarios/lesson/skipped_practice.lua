-- The lesson "看图弹小星星" with its game skipped: the skip button passes the game over, as the lesson's rules let
-- it, and the lesson is completed; but its card tells a game skipped from one played. Its sticker has the skip mark,
-- not the tick, and the card has no trophy, no cheering face and no praise.
local lessonPlayer = require "steps.player"
local looks = require "steps.looks"
local player = "ROZEriruZuzidUvaviv/Player/"
local bars = player .. "controlContentNode/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"

step "open the lesson and watch its video to the game"
lessonPlayer.open("walk-with-pictures", player)
local by = now() + 60
while not visible(layer .. "PassButton") and now() < by do
  if visible(bars .. "nextStepButton") then tap(bars .. "nextStepButton") end
  wait(0.5)
end
expect(visible(layer .. "PassButton"), "the game and its skip button")
wait(2)
screenshot "skipped-practice-game.png"

step "skip the game: the lesson ends on a card that says it was skipped"
tap(layer .. "PassButton")
waitUntil(function() return visible("NextButton") end, 15, "the completion card")
local card = find("NextButton").path:gsub("/NextButton$", "")
waitUntil(function() return visible(card .. "/Practices/Practice1/Skipped") end, 5, "the game's skip mark")
expect(not exists(card .. "/Practices/Practice1/Right"), "no tick for a game skipped")
expect(not exists(card .. "/Trophy") and not exists(card .. "/Rays"), "no trophy and no rays")
local message = text(card .. "/Message")
expect(message == "这一课看完了！\n跳过的练习下次再试试吧！", "the card says the practice was skipped: " .. message)
for _, word in ipairs({ "太棒", "恭喜", "真棒" }) do
  expect(not message:find(word, 1, true), "no praise for a skipped game: " .. message)
end
expect(#requests("students/complete_lesson/walk-with-pictures") == 1, "the lesson is completed all the same")
wait(1)
looks.check "skipped-practice-card"
screenshot "skipped-practice-card.png"
tap "NextButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "back from the lesson")
