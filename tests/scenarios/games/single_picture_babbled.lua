-- One picture at a time (type 83) babbled at: the child runs through every note of the octave, a tenth of a second each
-- in a jumbled order, over and over, without a pause, and touches nothing. It meets every picture asked for a moment
-- and holds none, so none is played: the run ends lost, with no star and no points.
local endings = require "steps.endings"
local babble = require "steps.babble"
local single = require "steps.single_picture"

step "the pictures come, and the child babbles"
single.open()
local function posted() return #requests("mini/upload_data/") > 0 end
babble.singUntil(posted, 300)

step "the end card: lost, nothing earned"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "babbling plays no picture: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
expect(traced("answer", "right") == 0, "no picture taken: " .. traced("answer", "right"))
local sent = requests("mini/upload_data/")[1]
expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
screenshot "single-picture-babbled-result.png"
