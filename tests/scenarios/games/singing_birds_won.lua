-- Singing birds, won: two birds sit on Sol and Mi. A short slip low and, after a breath, a voice sliding in sharp
-- that shows "高" and stops at once free nobody and count as no wrong note. The right Sol frees the first bird, Mi an octave lower frees the
-- second; the next two are sung and the round is reported passed, with no note sung off.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.two

birds.open("pitch-birds", game, "singing birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/4")
looks.check "singing-birds-start"
screenshot "singing-birds-start.png"

step "a slip low, a breath, and a slide in sharp: the line says so, and the bird stays"
-- Neither is a note held off Sol: the child stops each as soon as the line names it, however long the voice took to
-- be heard (a choir sampled in a sound font swells, its voices beating, for half a second before one pitch holds
-- that the line can show, and rings on for a second after the voice stops).
local function slip(sound, word)
  local before, others = birds.pitchWord(game), ""
  singing(sound)
  waitUntil(function()
    local now = birds.pitchWord(game)
    if now ~= before and now ~= word then others = others .. now end
    before = now
    return now == word
  end, 1.5, "the pitch line saying " .. word)
  hush()
  expect(others == "", sound .. " is " .. word .. ", never anything else: " .. others)
end
slip("370Hz:1.5", "低")
wait(0.6)
slip("405Hz:1.5", "高")
wait(0.3) -- the line has come in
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
expect(not text(birds.over):find("唱偏", 1, true), "the sharp slide was no wrong note: " .. text(birds.over))
local sent = endings.check(2, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"4"', 1, true), "four birds free: " .. sent)
looks.check "singing-birds-result"
screenshot "singing-birds-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(2)
