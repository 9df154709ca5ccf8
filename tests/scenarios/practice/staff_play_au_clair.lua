-- options: --open LoadResourceScene?redirect=MusicalNotationScene&scoreId=au-clair
-- The staff practice on "Au clair de la lune", a score written by hand from the public-domain tune, whose four bars
-- stand between repeat signs: the practice plays them twice, so the tune played twice through passes, and the first
-- time alone, with silence for the repeat, does not.
local looks = require "steps.looks"
local tunes = require "steps.public_tunes"
local s = tunes.scene
local verse = "C4:0.5 C4:0.5 C4:0.5 D4:0.5 E4:1 D4:1 C4:0.5 E4:0.5 D4:0.5 D4:0.5 C4:2 "

step "played through its repeat"
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
frames(3)
screenshot "au-clair-start.png"
local post = tunes.take(verse .. verse, "the tune with its repeat")
expect(post:find('"mid":"au-clair"', 1, true) ~= nil, "the post names the score: " .. post)
expect(post:find('"state":"1"', 1, true) ~= nil, "the tune played through its repeat passes: " .. post)
looks.check "au-clair-right"
screenshot "au-clair-right.png"

step "only the first time through"
post = tunes.take(verse .. "-:8", "the tune without its repeat")
expect(post:find('"state":"1"', 1, true) == nil, "half the tune does not pass: " .. post)
tunes.expectUnpraised("half the tune")
screenshot "au-clair-half.png"
