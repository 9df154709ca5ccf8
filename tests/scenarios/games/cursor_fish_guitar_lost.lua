-- The cursor fish on a guitar's score, lost: the child strums the first bar right, then the C chord where the score
-- asks for F, and lets the rest pass. Each wrong beat stays on the strip with its notes marked wrong until the strip
-- carries it off the screen; the grade is below the pass, and the lock holds ("clear_times" 2, locked).
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the strip, and the first bar strummed right"
local strip = fish.openCard "cursor-fish-guitar"
fish.chord = { C = fish.guitarChord.C, F = fish.guitarChord.F, G = fish.guitarChord.G, ["C for F"] = fish.guitarChord.C }
fish.hold = 0.15
local _, wrong = fish.strumAlong(strip, { "C", "C", "C", "C" })
expect(#wrong == 0, "the first bar is right: " .. table.concat(wrong, ", "))

step "the C chord where the F is asked: the beats stay, marked wrong"
_, wrong = fish.strumAlong(strip, { "C for F", "C for F" })
expect(#wrong == 2, "both F beats judged wrong: " .. #wrong)
for _, beat in ipairs(wrong) do
  expect(visible(beat .. "/NoteItem0"), "a wrong beat keeps its notes: " .. beat)
  expect((find(beat .. "/NoteItem0").sprite or ""):find("note_error", 1, true) ~= nil, "marked wrong: " .. beat)
end
looks.check "mid-play"
screenshot "cursor_fish_guitar_lost_mid.png"
-- The strip carries the wrong beats off to the left, past the fish.
waitUntil(function()
  local r = find(wrong[2]).rect
  return not visible(wrong[2]) or r[1] + r[3] < 0
end, 20, "the wrong beats carried off the screen")

step "the rest left to pass: the result, below the pass, and the lock holds"
waitUntil(function() return visible("NewResultRankPanel") end, 40, "the result panel")
wait(2)
looks.check "the result"
screenshot "cursor_fish_guitar_lost_result.png"
local card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Level/Badge/Letter", "C")
expect(not visible(card .. "/NextButton"), "the lock holds: no way on before the practice is passed")
-- A C that leaves the practice unpassed is shown lost: the practice's own words, and its rosette not celebrated.
expectText(card .. "/Title", "你还没有过关！！")
expect(not visible(card .. "/Level/Rays"), "no rays round a lost run's rosette")
