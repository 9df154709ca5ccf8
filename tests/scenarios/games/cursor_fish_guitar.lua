-- The cursor fish on a guitar's score, from its own card on the games shelf: the chord cards above the six-string
-- strip show the guitar's diagrams, each finger's digit whole in its dot and the dots apart. The first two bars are
-- strummed on the guitar's strings as their beats reach the big fish and score; the rest is left to pass, and the
-- result panel comes with a grade below the best.
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the six-string strip with the guitar's chord cards"
openCard("games", "cursor-fish-guitar")
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
waitUntil(strip .. "/FIshShowTimeBG(Clone)", 10, "the count-down")
wait(1)
fish.checkChordCards(strip, 3, "Guitar")
looks.check "start"
screenshot "cursor_fish_guitar_start.png"

step "the first two bars strummed on the guitar as they come"
fish.chord = fish.guitarChord
fish.hold = 0.15
fish.strumAlong(strip, { table.unpack(fish.song, 1, 7) })
fish.checkChordCards(strip, 2, "Guitar")
looks.check "mid-play"
screenshot "cursor_fish_guitar_mid.png"
local score = find("ScoreBox").path .. "/ScoreText"
expect(tonumber(text(score)) > 0, "the score grows: " .. text(score))

step "the rest left to pass: the result panel, below the best grade"
waitUntil(function() return visible("NewResultRankPanel") end, 30, "the result panel")
wait(2)
looks.check "the result"
screenshot "cursor_fish_guitar_result.png"
expect(not visible(find("NewResultRankPanel").path .. "/Card/Level/Badge/Plus"), "half the song is not the best grade")
