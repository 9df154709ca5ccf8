-- Singing birds, won: two birds sit on Sol and Mi. A voice sliding in sharp shows "高" for a moment and frees nobody
-- (too short to count as a wrong note); the right Sol frees the first bird, Mi an octave lower frees the second; the
-- next two are sung and the round is reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.two

birds.open("pitch-birds", game, "singing birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/4")
looks.check "singing-birds-start"
screenshot "singing-birds-start.png"

step "too high: the line says so and the bird stays"
sing "405Hz:0.3"
expect(birds.pitchWord(game) == "高", "a sharp note is high: " .. tostring(birds.pitchWord(game)))
looks.check "singing-birds-high"
screenshot "singing-birds-high.png"
birds.freed(game, "0/4")

step "Sol frees the first bird"
sing "G4:0.8 -:1.2"
birds.freed(game, "1/4")

step "Mi an octave lower frees the second"
sing "E3:0.8 -:1.2"
birds.freed(game, "2/4")
looks.check "singing-birds-next-group"
screenshot "singing-birds-next-group.png"

step "the second pair"
sing "G4:0.8 -:1.2"
birds.freed(game, "3/4")
sing "E4:0.8 -:1.2"
birds.freed(game, "4/4")

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(2, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"4"', 1, true), "four birds free: " .. sent)
looks.check "singing-birds-result"
screenshot "singing-birds-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(2)
