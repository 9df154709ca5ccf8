-- options: --developer
-- A developer's lesson: the lesson player opened with no lesson named, from the developer panel's button, plays the
-- packaged recording over the demo video. A prompt comes first, then the guitar tuner replays the teacher tuning the
-- sixth string up from flat until it is in tune, then the metronome counts four beats a bar with a prompt to clap
-- along.
local panel = require "devscenes.steps.panel"
local objects = "ZEZErizuz/Player/objectContentNode/"
local tips, tuner, metronome = objects .. "TipsText(Clone)", objects .. "ORGTunerH(Clone)", objects .. "Metronome(Clone)"
local sixth = tuner .. "/Instrument/instrumentModel/StringName6"

step "the developer panel's button opens the lesson player with no lesson named"
panel.open()
panel.tap("本地课程 Lesson")

step "the prompt over the video"
waitUntil(function() return visible(tips .. "/Text") end, 10, "the recording's first prompt")
expectText(tips .. "/Text", "跟老师一起调第六弦")
screenshot "developer-lesson-prompt.png"

step "the tuner replays the teacher's sixth string, flat at first"
local function offset() return visible(tuner .. "/offsetObj") and tonumber(text(tuner .. "/offsetObj")) end
waitUntil(function() return offset() and offset() < 0 end, 5, "the tuner's first reading, flat")
expect(not visible(tips), "the prompt made way for the tuner")
expectText(sixth .. "/name", "E")
screenshot "developer-lesson-tuning.png"

step "tuned up to pitch"
waitUntil(function() return visible(tuner .. "/match_flag") end, 5, "the string in tune")
expect(find(sixth .. "/bgImg").sprite == "practice/art/string_done", "the sixth string is marked done")
screenshot "developer-lesson-in-tune.png"

step "the metronome counts with its prompt"
waitUntil(function() return visible(metronome .. "/Beats") and not visible(tuner) end, 5, "the metronome, the tuner gone")
-- The prompt follows a moment after the tuner has gone, so that the two are never on the screen together.
waitUntil(function() return visible(tips .. "/Text") and text(tips .. "/Text") == "跟着节拍拍拍手" end, 2,
          "the metronome's prompt")
outputPeak()
wait(1.5)
expect(outputPeak() > 0.01, "the metronome is heard")
screenshot "developer-lesson-metronome.png"

step "the recording ends with the video"
waitUntil(function() return not visible(metronome) and not visible(tips) end, 6, "the recording's end")
