-- Place the birds by trying: every bird is dropped on a wrong line before its own. No bird went onto its line at
-- the first drop, as a child who tries line after line gets them: the round is not passed, the record posts the loss,
-- and the card names the wrong drops, with no praise and no more than a lost card's star.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"

birds.placePairs({ true, true, true }, "put-birds-guessed-mid")

step "not passed: the card names the wrong drops"
local sent = endings.check(10, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "posted as a round not passed: " .. sent)
looks.check "put-birds-guessed-result"
screenshot "put-birds-guessed-result.png"
