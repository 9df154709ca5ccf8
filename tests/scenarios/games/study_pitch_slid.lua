-- The study-pitch game (type 89) whistled at: near the piano the game listens to, the child slides its voice slowly up
-- two octaves and down again, over and over, and touches nothing. The slide passes through every note the monster
-- waits for, but holds none as a piano's note is held, so no note is eaten: the game ends on its card, not passed.
-- Each slide begins and ends a tone under the tune's lowest note: a voice that begins on the note due has sung it,
-- however soon it glides away, and whether a slide's start meets that note depends on when the game began.
local study = require "steps.study_pitch"
local slide = require "steps.slide"
slide.from = 233.08 -- B flat 3

step "open the game; the child slides its voice up and down"
openCard("games", "study-pitch")
study.waitForPlay()
local function over() return visible(study.over) end
slide.singUntil(over, 300)

step "the card: nothing eaten, no praise"
waitUntil(over, 30, "the game-over card")
wait(1.5)
expect(traced("answer", "right") == 0, "no note eaten: " .. traced("answer", "right"))
local words = text(study.over .. "/EndText") or ""
expect(not words:find("恭喜", 1, true), "no praise: " .. words)
screenshot "study-pitch-slid.png"
