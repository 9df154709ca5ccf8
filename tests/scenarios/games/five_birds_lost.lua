-- Five birds, lost: the child sings off the notes and then keeps quiet; no bird flies, and when the round's time is
-- over it is reported as time run out, and the card says so.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.five

birds.open("five-birds", game, "five birds")
birds.offTheNotes(game, "0/5", "five-birds-wrong")

step "the time runs out"
waitUntil(birds.over, 200, "the game-over panel")
endings.check(9, "lost")
looks.check "five-birds-lost"
screenshot "five-birds-lost.png"
