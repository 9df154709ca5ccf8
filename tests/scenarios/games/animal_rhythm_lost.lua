-- Animal rhythm, lost: the rabbit and the tortoise are answered well, but of the cicadas' six beats only the first
-- three are answered; the last item decides, and half is not above its pass rate of 60.
local endings = require "steps.endings"
local animal = require "steps.animal"
local looks = require "steps.looks"

step "open the game"
openCard("games", "animal-rhythm")
waitUntil(animal.game .. "Keyboard", 15, "the piano")

step "the rabbit"
animal.play(8, 4, animal.pair, function() return true end)

step "the tortoise"
animal.play(4, 2, animal.three, function() return true end)

step "the cicadas, half answered"
animal.play(6, 3, animal.pair, function(i) return i < 3 end, nil, true)

step "not passed"
local sent = endings.check(85, "lost")
expect(not sent:find('"completed_status":"0"', 1, true), "reported not passed: " .. sent)
expect(sent:find('percentage\\":0.5', 1, true), "half the cicadas' beats: " .. sent)
-- The three beats nobody played were let pass: judged missed when the cicadas' run ends, and heard.
local letPass, unheard = require("steps.heard").judgedWrong("let pass", "uhOh")
expect(letPass == 3 and unheard == 0, ("three beats let pass, heard: %d, %d unheard"):format(letPass, unheard))
looks.check "animal-rhythm-lost"
screenshot "animal-rhythm-lost.png"
