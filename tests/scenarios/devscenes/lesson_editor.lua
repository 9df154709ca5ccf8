-- options: --developer
-- The lesson editor's mock-up, from the developer panel: the video and the tablature stave come up, and the slider
-- chooses a time in the video, which the time line shows.
local looks = require "steps.looks"
local panel = require "steps.panel"
local page = "BITDemoEditor"

step "the video and the stave come up"
panel.open()
panel.tap("课程编辑")
waitUntil(function() return visible(page .. "/Slider") end, 10, "the editor")
wait(2)
expectText(page .. "/Time", "00:00")
looks.check "lesson-editor"
screenshot "lesson-editor.png"

step "the slider chooses a time"
drag(page .. "/Slider", { by = { 120, 0 } }, 0.5)
wait(1)
expect(text(page .. "/Time") ~= "00:00", "a time chosen: " .. text(page .. "/Time"))
screenshot "lesson-editor-time.png"
