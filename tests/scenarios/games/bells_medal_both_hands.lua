-- The older bell game (type 70): a child who presses all eight bells at once on every beat rings the right one each
-- time among seven wrong ones. Each wrong bell loses the beat it was pressed on, so the play scores nothing, is
-- reported as not passed, shows no medal and no praise, and offers the game again.
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-70", "RhythmPressClockMainPre", "bells-both-hands")

step "all the bells at once on every beat"
bells.pressAll(game, start)
expectText(game .. "scoreObj/scoreTxt", "0")
local judged = trace("answer")
expect(#judged >= 14 * 8, "every press was judged: " .. #judged)

step "the play is reported not passed, without a medal or praise"
waitUntil(function() return visible(bells.panel("LessonCompleteNewPanel2") .. "/Card/AgainButton") end, 20,
          "the result panel")
local panel = bells.panel("LessonCompleteNewPanel2")
local sent = requests("play_score/9170")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"completed":"4"', 1, true) and sent[1]:find('\\"correctRate\\":0', 1, true),
       "not passed, none right: " .. sent[1])
local words = text(panel .. "/Card/Message") or ""
expect(not words:find("太棒", 1, true), "no praise on the result: " .. words)
for _, p in ipairs(trace("panel")) do expect(p.name ~= "MedalDialogPanel", "no medal for a lost play") end
looks.check "bells-both-hands-result"
screenshot "bells-both-hands-result.png"
