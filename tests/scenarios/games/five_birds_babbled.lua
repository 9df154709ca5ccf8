-- Five birds babbled at: the child runs through every note from C4 up, a tenth of a second each in a jumbled order,
-- over and over, without a pause, and touches nothing. The babble meets each bird's note for a moment and holds none,
-- so no bird flies: the round ends lost, with no star.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.five

birds.open("five-birds", game, "five birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/5")

step "babble every note, a tenth of a second each"
-- Each of the twelve notes of the octave in turn, seven steps of the circle of fifths apart, an octave up every
-- other round.
local names = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" }
local function posted() return #requests("mini/upload_data/") > 0 end
local round, deadline = 0, now() + 300
while not posted() and now() < deadline do
  local babble = {}
  for i = 0, 11 do babble[#babble + 1] = names[(7 * i) % 12 + 1] .. (4 + round % 2) .. ":0.1" end
  sing(table.concat(babble, " "))
  round = round + 1
end

step "the round is lost"
waitUntil(posted, 30, "the end of the round")
expect(traced("answer", "right") == 0, "no bird flew: " .. traced("answer", "right"))
local shown = endings.read()
expect(not shown.won, "babbling passes nothing: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
screenshot "five-birds-babbled.png"
