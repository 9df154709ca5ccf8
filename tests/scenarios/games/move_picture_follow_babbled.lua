-- Watch and follow (type 82) babbled at: the child runs through every note of the octave, a tenth of a second each in a
-- jumbled order, over and over, without a pause, and touches nothing. It meets every note asked for a moment and holds
-- none, so none is played: the run ends lost, with no star and no points.
local endings = require "steps.endings"
local babble = require "steps.babble"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "the strip runs, and the child babbles"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
local function posted() return #requests("mini/upload_data/") > 0 end
babble.singUntil(posted, 300)

step "the end card: lost, nothing earned"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "babbling plays no note: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
expect(traced("answer", "right") == 0, "no note taken: " .. traced("answer", "right"))
local sent = requests("mini/upload_data/")[1]
expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
screenshot "move-picture-babbled-result.png"
