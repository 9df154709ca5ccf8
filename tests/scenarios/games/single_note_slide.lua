-- options: --game 110
-- One note at a time (type 110) whistled at: the child slides its voice slowly up two octaves and down again, over
-- and over, and touches nothing. The slide passes through every note asked, steady a moment on each small step, but
-- holds none, so none is played: the run ends lost, with no star and no points.
local endings = require "steps.endings"
local slide = require "steps.slide"
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"

step "the notes come, and the child slides its voice up and down"
waitUntil(game .. "/Keyboard", 15, "the keyboard")
wait(4) -- the start-up advert and the count-down
local function posted() return #requests("mini/upload_data/") > 0 end
slide.singUntil(posted, 240)

step "the end card: lost, nothing earned"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "a slide plays no note: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
expect(traced("answer", "right") == 0, "no note taken: " .. traced("answer", "right"))
local sent = requests("mini/upload_data/")[1]
expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
screenshot "single-note-slide-result.png"
