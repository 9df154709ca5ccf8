-- Five birds babbled at: the child runs through every note of the octave, a tenth of a second each in a jumbled order,
-- over and over, without a pause, and touches nothing. The babble meets each bird's note for a moment and holds none,
-- so no bird flies: the round ends lost, with no star.
local endings = require "steps.endings"
local babble = require "steps.babble"
local birds = require "steps.birds"
local game = birds.five

birds.open("five-birds", game, "five birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/5")

step "babble every note, a tenth of a second each"
local function posted() return #requests("mini/upload_data/") > 0 end
babble.singUntil(posted, 300)

step "the round is lost"
waitUntil(posted, 30, "the end of the round")
expect(traced("answer", "right") == 0, "no bird flew: " .. traced("answer", "right"))
local shown = endings.read()
expect(not shown.won, "babbling passes nothing: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
screenshot "five-birds-babbled.png"
