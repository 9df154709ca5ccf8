-- Place the birds with one slip: the first bird is dropped on a wrong line first, flies back, and the next drop puts
-- it on its note; the other two go onto their lines at once. The round is passed with all its points, but the card
-- has a star less for the bird placed only after a wrong drop, and names the wrong drop.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"

birds.placePairs({ true, false, false }, "put-birds-wrong")

step "passed with its points, a star less"
local shown = endings.read()
expect(shown.won, "the round is passed")
expect(shown.stars == 2, "two stars for a round with one bird placed after a wrong drop: " .. shown.stars)
expect(shown.score == "90", "the bird found after its wrong drop still earns its thirty: " .. tostring(shown.score))
expect(shown.words:find("放错了1次", 1, true), "the card names the wrong drop: " .. shown.words)
looks.check "put-birds-wrong-first-result"
screenshot "put-birds-wrong-first-result.png"
