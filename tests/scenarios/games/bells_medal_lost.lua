-- The older bell game (type 70), lost: the child presses only the first two bells; the play is reported as not
-- passed, no medal shows, and the result panel offers the game again.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-70", "RhythmPressClockMainPre", "bells-medal-lost")

step "press two bells, then stop"
bells.press(game, start, { 1, 2 }, "bells-medal-lost")
looks.shot "bells-medal-lost-playing"

step "the play is reported not passed, without a medal"
endings.check(70, "lost")
waitUntil(function() return visible(bells.panel("LessonCompleteNewPanel2") .. "/Card/AgainButton") end, 20,
          "the result panel")
expect(not visible(game .. "scoreObj"), "the game's score badge is not left under its result")
expect(not visible(game .. "staffCard"), "no staff is left under the result, cut by the card's edges")
looks.check "bells-medal-lost-result"
screenshot "bells-medal-lost-result.png"
for _, p in ipairs(trace("panel")) do expect(p.name ~= "MedalDialogPanel", "no medal for a lost play") end
