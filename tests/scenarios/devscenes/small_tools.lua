-- options: --developer
-- The small developer tools, from the developer panel: the question fetch asks the API for question 7 and shows
-- it, and the tuner test feeds the tuner a typed frequency, hears a string and switches to the ukulele.
local api = require "steps.api"
local looks = require "steps.looks"
local panel = require "steps.panel"

step "the question fetch shows the question the API gave"
panel.open()
panel.tap("取题测试")
waitUntil(function() return (text("GetDataTest/Gui/Said") or ""):find("一个全音符", 1, true) end, 10, "the question")
expect(api.hits("new_question/detail/") == 1, "one request")
screenshot "question-fetch.png"
tap "GetDataTest/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")

step "the tuner test: a typed frequency, then a heard string"
panel.tap("调音器测试")
local gui = "TunerTest/Gui"
waitUntil(function() return visible(gui .. "/BtnStart") end, 10, "the tuner test")
wait(1)
tap(gui .. "/fre")
typeText "110"
tap(gui .. "/test")
wait(1)
looks.check "tuner-test"
screenshot "tuner-test-typed.png"
tap(gui .. "/BtnStart")
play "A2:3"
wait(1)
screenshot "tuner-test-heard.png"
tap(gui .. "/BtnStop")

step "the switch goes to the ukulele and back"
tap(gui .. "/switch")
waitUntil(function() return exists(gui .. "/switch") and text(gui .. "/switch/label") == "换成吉他" end, 5, "the ukulele")
tap(gui .. "/switch")
expectText(gui .. "/switch/label", "换成尤克里里")
