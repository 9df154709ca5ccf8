-- The sample lesson "小星星" up to its ukulele tuner branch, which the child passes by tuning: each of the four
-- strings plucked in tune is found and marked done, the tuner reports success, the next button appears and the
-- lesson goes on to its next practice.
local api = require "steps.api"
local player = "ZEZErizuz/Player/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"
local subtitle = player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text"
local quiz = layer .. "contentNode/AnswerModule/card/"

step "open the lesson from the lessons shelf"
openCard("lessons", "twinkle")
waitUntil(function() return exists(player .. "controlContentNode/bottomNode/playButton") end, 15, "the lesson screen")
wait(3)
expectText(player .. "controlContentNode/topNode/titleCard/titleTextNode", "小星星")
expect(text(subtitle) == "小星星，我们一起唱！", "the narrator's first line in the subtitles: " .. tostring(text(subtitle)))

step "the quiz opens at its time"
waitUntil(function() return visible(quiz .. "options/option0") end, 40, "the quiz")
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option1")
frames(2)
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option0")
wait(1)  -- a right answer stays marked a moment
expectText(quiz .. "progress", "2 / 3")
tap(quiz .. "options/option0")
wait(1)
tap(quiz .. "options/option1")
wait(1)
expect(api.hits("students/play_score/5") == 1, "the quiz answer reached the server")

step "the tuner branch opens"
local tuner = layer .. "contentNode/ORGTunerH(Clone)"
local model = tuner .. "/Instrument/instrumentModel"
waitUntil(function() return visible(model .. "/StringName4") end, 10, "the ukulele tuner")
expectText(tuner .. "/TextTitle", "标准调音")
wait(1.5) -- past the branch's entry fade
screenshot "lesson-tuner-branch.png"

step "the help card's button tells who the course's teacher is, as the lesson's own does"
tap(layer .. "leftNode/helpNode/Button")
waitUntil("GetHelpPanel", 5, "the teacher's card")
local help = find("GetHelpPanel").path .. "/Card/"
waitUntil(function() return visible(help .. "CloseButton") end, 5, "the teacher's card")
expectText(help .. "Name", "林老师")
expectText(help .. "How", "微信：pellomar_lin")
waitUntil(function() return drawn(help .. "Face") end, 5, "the teacher's portrait on the card")
screenshot "lesson-tuner-teacher-help.png"
tap(help .. "CloseButton")
waitUntil(function() return not exists(help .. "CloseButton") end, 3, "the card closed")

step "tune the four strings"
local strings = { { 4, "392Hz" }, { 3, "261.63Hz" }, { 2, "329.63Hz" }, { 1, "440Hz" } } -- G C E A
for _, s in ipairs(strings) do
  play(s[2] .. ":0.8")
  expect(visible(model .. "/StringName" .. s[1] .. "/bgImg/SelectedFlagImg"), "string " .. s[1] .. " is in tune")
  wait(2.2)
end
expect(visible(layer .. "leftNode/nextNode"), "tuned, the child may go on")
expectText(layer .. "leftNode/nextNode/Button/label", "往下学") -- the button keeps its word beside the count-down
expect(text(layer .. "leftNode/nextNode/Button/count"):match("^%(%d%)$") ~= nil, "the seconds left show beside it")
screenshot "lesson-tuner-passed.png"

step "the lesson goes on"
waitUntil(function() return not visible(tuner) end, 10, "the tuner branch to close")
waitUntil(function() return visible(layer .. "PassButton") end, 15, "the game practice")
