-- The course's teacher, from the home screen: a paused lesson of a course with a teacher to ask shows "问老师"; the
-- button opens a card with the teacher's portrait, name and chat id, and "知道了" closes it.
local lessonPlayer = require "steps.player"
local player = "ZEZErizuz/Player/"
local help = player .. "controlContentNode/helpButton"
local card = "ZEZErizuz/GetHelpPanel/Card/"

step "open the lesson from the lessons shelf"
lessonPlayer.open("twinkle", player)
wait(12) -- past the opening's full-screen picture
lessonPlayer.showBars(player)
expect(not visible(help), "no question for the teacher while the lesson plays")
tap(player .. "controlContentNode/bottomNode/playButton")
waitUntil(function() return visible(help) end, 3, "the button that asks the teacher, once paused")
screenshot "lesson-teacher-help-button.png"

step "the button tells who the teacher is and how to reach them"
tap(help)
waitUntil(function() return visible(card .. "CloseButton") end, 5, "the teacher's card")
expectText(card .. "Name", "林老师")
expectText(card .. "How", "微信：pellomar_lin")
waitUntil(function() return drawn(card .. "Face") end, 5, "the teacher's portrait on the card")
-- The card's shade lies over the whole lesson, the bar's practice dots and their numbers too: none takes a touch.
wait(1) -- the numbers have grown above the paused bar
local dots = 0
for _, t in ipairs(measured().targets) do
  if t.path:find("/EventNodeContent/", 1, true) then
    dots = dots + 1
    log("DOT", t.path, tostring(t.reachable), tostring(t.coveredBy))
    expect(not t.reachable and t.coveredBy ~= nil, "the shade over the practice dot " .. t.path)
  end
end
expect(dots > 0, "the practice dots are there under the shade")
screenshot "lesson-teacher-help-card.png"

step "知道了 closes the card, and the lesson is there again"
tap(card .. "CloseButton")
waitUntil(function() return not exists(card .. "CloseButton") end, 3, "the card closed")
lessonPlayer.showBars(player)
expect(visible(player .. "controlContentNode/bottomNode/playButton"), "the lesson's bars")
