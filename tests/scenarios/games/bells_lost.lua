-- Ring the bells (type 91, pass rate 50), lost: the child presses only the first six bells. Six of fourteen notes
-- score (42 points, below 50), so the play is reported as not passed; the result card still shows.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-91", "GWait_RhythmPressClockNew2", "bells-lost")

step "press six bells, then stop"
bells.press(game, start, { 1, 2, 3, 4, 5, 6 }, "bells-lost")
expectText(game .. "scoreObj/scoreTxt", "60")

step "the result card after the score"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 20, "the result card")
bells.review(game)
looks.check "bells-lost-result"
screenshot "bells-lost-result.png"
-- The bells were rung on the screen: the card's shares are the game's own, as its points are, not the silent
-- microphone's 0 percent.
expect(text(game .. "PianoResultRankPanel/Card/Rhythm"):find("42%", 1, true) and
       text(game .. "PianoResultRankPanel/Card/Pitch"):find("42%", 1, true),
       "the shares of the bells rung right: " .. text(game .. "PianoResultRankPanel/Card/Rhythm"))
       endings.check(91, "lost")
local sent = requests("play_score/9191")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"score":"42"', 1, true) and sent[1]:find('"pass_cut":"1"', 1, true), "not passed with 42: " .. sent[1])
