-- options: --open LoadResourceScene?redirect=MusicalNotationScene&scoreId=ode-to-joy
-- The staff practice on "Ode to Joy", a score written by hand from the public-domain tune (G major, a dotted quarter
-- and its eighth, lyrics), not made by this app's tools: played right it is graded as passing; a wrong tone held for
-- the whole take, and a take left silent, pass nothing and are not praised.
local looks = require "steps.looks"
local tunes = require "steps.public_tunes"
local s = tunes.scene

local ode = "B4:0.5 B4:0.5 C5:0.5 D5:0.5 D5:0.5 C5:0.5 B4:0.5 A4:0.5 G4:0.5 G4:0.5 A4:0.5 B4:0.5 B4:0.75 A4:0.25 A4:1 "
            .. "B4:0.5 B4:0.5 C5:0.5 D5:0.5 D5:0.5 C5:0.5 B4:0.5 A4:0.5 G4:0.5 G4:0.5 A4:0.5 B4:0.5 A4:0.75 G4:0.25 G4:1"

step "played right"
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
frames(3)
looks.check "ode-start"
screenshot "ode-start.png"
local post = tunes.take(ode, "the tune played right")
expect(post:find('"mid":"ode-to-joy"', 1, true) ~= nil, "the post names the score: " .. post)
expect(post:find('"state":"1"', 1, true) ~= nil, "the tune played right passes: " .. post)
expect(post:find('"level":"F"', 1, true) == nil, "and is not graded F: " .. post)
looks.check "ode-right"
screenshot "ode-right.png"

step "one wrong tone held throughout"
post = tunes.take("F#4:18", "a held wrong tone")
expect(post:find('"state":"1"', 1, true) == nil, "a held wrong tone does not pass: " .. post)
tunes.expectUnpraised("a held wrong tone")
screenshot "ode-held.png"

step "nothing played"
post = tunes.take("-:18", "a silent take")
expect(post:find('"state":"1"', 1, true) == nil, "silence does not pass: " .. post)
expect(post:find('"score":"0"', 1, true) ~= nil, "and scores nothing: " .. post)
tunes.expectUnpraised("silence")
looks.check "ode-silent"
screenshot "ode-silent.png"
