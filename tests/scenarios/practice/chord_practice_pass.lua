-- The chord practice on its own, passed: a grown-up sets one lap, the child strums the row of four chords into the
-- microphone, the result shows, and the pass reaches the server under a key of its own, kept until it is answered
-- like every other result.
local looks = require "steps.looks"
local practice = "ChordPracticeScene/ChordPractice(Clone)"
local bar = practice .. "/ActionBar"
local dialog = practice .. "/ChordPracticeSetting(Clone)"
local strums = {
  C = "C3 E3 G3 C4 E4",
  G = "G2 B2 D3 G3 B3 G4",
  Am = "A2 E3 A3 C4 E4",
  Em = "E2 B2 E3 G3 B3 E4",
}

step "the practice opens; a grown-up asks for one lap"
openCard("practice", "chord-practice")
waitUntil(function() return visible(bar .. "/Setting") end, 15, "the practice")
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/ConfirmImg") end, 3, "the settings")
expectText(dialog .. "/Stepper0/InputField/text", "1")
tap(dialog .. "/ConfirmImg")
waitUntil(function() return not visible(dialog) end, 3, "the settings closed")
expectText("TotalValueText", "/1")

step "the four chords strummed in their order pass the practice"
for _, name in ipairs({ "C", "G", "Am", "Em" }) do
  strum(strums[name], 1.2)
  wait(1)
end
waitUntil(function() return visible(practice .. "/resultPanel") end, 10, "the result")
looks.check "chord_practice_passed"
screenshot "chord-practice-passed.png"

step "the pass goes out once, under a key, as every result does"
waitUntil(function() return #requests("play_score/chord-practice") == 1 end, 10, "the practice's score")
local score = requests("play_score/chord-practice")[1]
expect(score:find('"key":"', 1, true) ~= nil, "kept until answered, under a key of its own: " .. score)
expect(score:find('"is_pass":"1"', 1, true) ~= nil, "passed: " .. score)
expect(score:find('"lesson_id":"practice"', 1, true) ~= nil, "for its lesson: " .. score)
