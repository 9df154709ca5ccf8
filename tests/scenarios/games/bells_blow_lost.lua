-- Blow the tune (type 96, a melodica material), lost: the melodica stays silent, no bell is pressed, and the play is
-- reported as not passed; the result card shows the take with no star and without the celebrating rosette.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game = bells.open("bells-96", "GWait_RhythmPressClockNew2", "bells-blow-silent")

step "the tune goes by unplayed"
wait(5)
looks.shot "bells-blow-lost-playing"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 120, "the result card")
bells.review(game)
looks.check "bells-blow-lost-result"
screenshot "bells-blow-lost-result.png"
expectText(game .. "scoreObj/scoreTxt", "0")
expectText(game .. "PianoResultRankPanel/Card/Score", "0 分")
for i = 1, 3 do
  expect(find(game .. "PianoResultRankPanel/Card/Stars/Star" .. i).sprite == "game_kit/art/star_off", "no star for a silent take: " .. i)
end
endings.check(96, "lost")
