-- The cursor fish on a guitar's score, from its own card on the games shelf, won: the chord cards above the six-string
-- strip show the guitar's diagrams, each finger's digit whole in its dot and the dots apart. Every chord of the
-- strummed "Twinkle" is strummed on the guitar's six strings as its beat reaches the big fish, the G twice in a row
-- among them; each right beat swims away, and the result panel shows the best grade.
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the six-string strip with the guitar's chord cards"
local strip = fish.openCard "cursor-fish-guitar"
wait(1)
fish.checkChordCards(strip, 3, "Guitar")
looks.check "start"
screenshot "cursor_fish_guitar_start.png"

step "the first two bars strummed on the guitar as they come"
fish.chord = fish.guitarChord
fish.hold = 0.15
local _, wrong = fish.strumAlong(strip, { table.unpack(fish.song, 1, 7) })
expect(#wrong == 0, "every beat of the first two bars is right: " .. table.concat(wrong, ", "))
fish.checkChordCards(strip, 2, "Guitar")
looks.check "mid-play"
screenshot "cursor_fish_guitar_mid.png"
local score = find("ScoreBox").path .. "/ScoreText"
expect(tonumber(text(score)) > 0, "the score grows: " .. text(score))

step "the rest of the song, the two G beats and the last C"
fish.hold = 0.5
_, wrong = fish.strumAlong(strip, { table.unpack(fish.song, 8, 14) })
expect(#wrong == 0, "every beat of the last bars is right: " .. table.concat(wrong, ", "))

fish.wonToTheEnd "cursor_fish_guitar"
