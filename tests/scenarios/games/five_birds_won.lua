-- Five birds, won: five birds sit on Do, Re, Mi, Fa and Sol, Do on a ledger line under the staff; the child sings
-- the five steps up, each bird flies off in turn, and the round is reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.five

birds.open("five-birds", game, "five birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/5")
looks.check "five-birds-start"
screenshot "five-birds-start.png"

step "sing the five steps"
local notes = { "C4", "D4", "E4", "F4", "G4" }
for i, note in ipairs(notes) do
  sing(note .. ":0.8 -:1.2")
  birds.freed(game, i .. "/5")
  if i == 2 then
    looks.check "five-birds-mid"
    screenshot "five-birds-mid.png"
  end
end

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
local sent = endings.check(9, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "five-birds-result"
screenshot "five-birds-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(9)
