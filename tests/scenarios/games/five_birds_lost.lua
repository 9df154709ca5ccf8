-- Five birds, lost: the child sings off the notes and then keeps quiet; no bird flies, and when the round's time is
-- over it is reported as time run out, and the card says so.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.five

step "open five birds"
openCard("games", "five-birds")
birds.listening(game)

step "off the notes, and silence: nobody is freed"
sing "300Hz:1.5 -:1 500Hz:1.5"
birds.freed(game, "0/5")
looks.check "five-birds-wrong"
screenshot "five-birds-wrong.png"

step "the time runs out"
waitUntil(birds.over, 200, "the game-over panel")
endings.check(9, "lost")
looks.check "five-birds-lost"
screenshot "five-birds-lost.png"
