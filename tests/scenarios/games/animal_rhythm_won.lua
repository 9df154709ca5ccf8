-- Animal rhythm, won: the rabbit's two measures are answered on the pair of black keys, the tortoise's on the
-- group of three and the cicadas' (short, short, long, over their summer tune) on the pair again, every beat in
-- time; the last item decides, and it is passed.
local endings = require "steps.endings"
local animal = require "steps.animal"
local looks = require "steps.looks"

step "open the game: the rabbits stand on the board while their introduction plays"
openCard("games", "animal-rhythm")
waitUntil(animal.game .. "Keyboard", 15, "the piano")
animal.introduction("rabbit-intro.mp3", 4, "animal-rhythm-start")

step "the rabbit's demonstration counts nothing"
animal.demonstration("animal-rhythm-demonstration")

step "the rabbit on the two black keys"
animal.play(8, 4, animal.pair, function() return true end, "animal-rhythm-rabbit.png")

step "the tortoise on the three black keys"
animal.play(4, 2, animal.three, function() return true end, "animal-rhythm-tortoise.png")

step "the cicadas on the two black keys, straight after their introduction"
animal.play(6, 3, animal.pair, function() return true end, "animal-rhythm-cicadas.png", true)

step "passed and reported"
local sent = endings.check(85, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('percentage\\":1', 1, true), "every beat of the cicadas: " .. sent)
looks.check "animal-rhythm-won"
screenshot "animal-rhythm-won.png"
