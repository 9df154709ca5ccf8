-- options: --game 65
-- The cursor fish's demo (type 65): nothing is strummed, yet the big fish takes every beat of the strummed
-- "Twinkle" as played, each with its stars, and the run ends with the demo's one report.
local endings = require "steps.endings"
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the demo strip and its count-down"
waitUntil("CourseDemoFishGame", 20, "the demo")
local strip = fish.strip("CourseDemoFishGame")
wait(1)
screenshot "cursor_fish_demo_start.png"

step "every beat swims away as it reaches the fish, heard or not"
for _ = 1, 7 do fish.nextBeat(strip, 20) end
wait(0.5)
looks.check "mid-play"
screenshot "cursor_fish_demo_mid.png"
local wrong = 0
for _, name in ipairs(find(strip .. "/BeatParent").childNames) do
  local note = strip .. "/BeatParent/" .. name .. "/NoteItem0"
  if visible(strip .. "/BeatParent/" .. name) and exists(note) and visible(note) and find(note).sprite:find("note_error") then
    wrong = wrong + 1
  end
end
expect(wrong == 0, "no beat is marked wrong: " .. wrong)

step "the run reports once"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 40, "the demo's report")
endings.check(65, "lost") -- watched, not played: no win and no stars
screenshot "cursor_fish_demo_end.png"
