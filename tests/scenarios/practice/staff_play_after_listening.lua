-- The staff practice listened to first, then played: listening judges nothing (the app plays the song itself), and
-- the take after it is scored on what the child played alone. The child listens to "Hot Cross Buns" to its end, turns
-- back to playing and plays every note a semitone too high: the take posts no points and grade F, and the result panel
-- shows that take's score, not the listening's.
-- also: --edition main
local looks = require "steps.looks"
local s = "MusicalNotationScene"
local mode = s .. "/TopBar/GameModeButton/Button/Text"

step "open the staff practice and listen to the song"
openCard("practice", "staff-play")
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
tap(s .. "/TopBar/GameModeButton/Button")
expectText(mode, "试听")
tap(s .. "/TopBar/Buttons/PlayButton")
waitUntil(function() return not visible(s .. "/TopBar") end, 3, "the song playing")
waitUntil(function() return visible(s .. "/TopBar") end, 30, "the song's end")
expect(#trace("answer") == 0, "listening judges nothing: " .. #trace("answer") .. " answers")
expect(#requests("score/playresult") == 0, "nor posts a result")

step "back to playing: a take of wrong notes scores nothing"
tap(s .. "/TopBar/GameModeButton/Button")
expectText(mode, "弹奏")
expectText(s .. "/sheet/Score/scoreText", "0")
tap(s .. "/TopBar/Buttons/PlayButton")
-- The tune a semitone up, in its own rhythm: no note of it is one of the song's.
play "-:2 C5:0.5 A#4:0.5 G#4:1 C5:0.5 A#4:0.5 G#4:1 G#4:0.25 G#4:0.25 G#4:0.25 G#4:0.25 A#4:0.25 A#4:0.25 A#4:0.25"
play "A#4:0.25 C5:0.5 A#4:0.5 G#4:1"
waitUntil(function() return #requests("score/playresult") == 1 end, 15, "the play result")
local post = requests("score/playresult")[1]
expect(post:find('"score":"0"', 1, true) ~= nil, "the take's own score, none of it right: " .. post)
expect(post:find('"level":"F"', 1, true) ~= nil, "grade F: " .. post)
waitUntil(function() return exists("NewResultRankPanel") end, 10, "the result panel")
local panel = find("NewResultRankPanel").path .. "/Card"
waitUntil(function() return visible(panel .. "/Level/Badge") end, 5, "the grade on the panel")
wait(1)
looks.check "staff-play-after-listening"
screenshot "staff-play-after-listening.png"
expectText(panel .. "/Level/Badge/Letter", "F")
