-- options: --developer
-- The notation demo pages, from the developer panel: the numbered practice comes up on the practice record's score
-- (reached through the resource-loading scene), plays, pauses, resets and changes to a typed track, a word in the
-- track field changing nothing; the multiple-choice staves show question 4's title and its four answer staves, and
-- the button plays question 3 on MIDI until its span has sounded; the staff-notation game practice shows its score
-- in the game look and plays it.
local looks = require "steps.looks"
local panel = require "steps.panel"
local calls = require "steps.calls"

local function typeInto(path, words)
  tap(path)
  for _ = 1, 4 do pressKey "backspace" end
  typeText(words)
end

step "the numbered practice opens on the record's score"
panel.open()
panel.tap("简谱练习")
local ns = "NSTestScene/"
waitUntil(function() return visible(ns .. "controls/Play") end, 20, "the numbered practice")
local layer = find(ns .. "sheet/practice/layer")
waitUntil(function() return find(ns .. "sheet/practice/layer").children > 0 end, 10, "the score drawn")
wait(1)
looks.check "ns-test-scene"
screenshot "ns-test-scene.png"

step "play, pause and reset"
tap(ns .. "controls/Play")
wait(6)
screenshot "ns-test-scene-playing.png"
tap(ns .. "controls/Pause")
wait(0.5)
tap(ns .. "controls/Reset")
wait(0.5)

step "a typed track changes the shown track, a word changes nothing"
typeInto(ns .. "controls/Track", "abc")
tap(ns .. "controls/ChangeTrack")
expect(#toasts("音轨不是整数") == 1, "a word is refused with its message")
typeInto(ns .. "controls/Track", "0")
tap(ns .. "controls/ChangeTrack")
wait(0.5)
screenshot "ns-test-scene-track.png"
tap("NSTestScene/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")

step "the multiple-choice staves show question 4"
panel.tap("选择题谱")
local ts = "TestScene/"
waitUntil(function() return visible(ts .. "Question/Play") end, 10, "the choice staves")
wait(0.5)
expect(text(ts .. "Title"):find("题目类型是：Text, 文字：", 1, true) == 1, "the title: " .. text(ts .. "Title"))
for i = 1, 4 do
  local fragment = find(ts .. "Answers/Answer" .. i .. "/Fragment/contentNode")
  expect(fragment and fragment.children > 0, "answer " .. i .. " drawn as a stave")
  expectText(ts .. "Answers/Answer" .. i .. "/Words", "")
end
-- Question 4 asks in words: its card shows them, and no empty stave.
expect(not visible(ts .. "Question/Fragment"), "no empty stave for a question in words")
local words = text(ts .. "Question/Words") or ""
expect(words ~= "" and text(ts .. "Title"):find(words, 1, true) ~= nil, "the question's words on its card: " .. words)
looks.check "test-scene"
screenshot "test-scene.png"

step "the button plays question 3 and stops when it has sounded"
local starts, stops = calls.count("MidiPlayer.startAtTime"), calls.count("MidiPlayer.stop")
tap(ts .. "Question/Play")
expect(calls.count("MidiPlayer.startAtTime") == starts + 1, "question 3 started on the player")
wait(1)
expect(calls.count("MidiPlayer.stop") == stops, "still sounding after a second")
waitUntil(function() return calls.count("MidiPlayer.stop") > stops end, 8, "stopped at the end of its span")
tap("TestScene/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")

step "the staff-notation game practice shows its score and plays"
panel.tap("五线谱游戏")
local mn = "MusicalNotationGameScene/"
waitUntil(function() return visible(mn .. "Play") end, 10, "the game practice")
waitUntil(function() return find(mn .. "Staff/Score").children > 0 end, 10, "the score drawn")
wait(1)
looks.check "musical-notation-game-scene"
screenshot "musical-notation-game-scene.png"
tap(mn .. "Play")
wait(4)
screenshot "musical-notation-game-scene-playing.png"
tap(mn .. "Play")
tap("MusicalNotationGameScene/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")
