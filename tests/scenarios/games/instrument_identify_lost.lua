-- The rhythm-instrument identification game (type 64) lost: the child shakes the bells for the first six beats and
-- then stops; the tree shows every beat that passes unplayed, and the run posts its rate of 33 (6 of 18), under the 60
-- it needs.
local identify = require "steps.identify"
local endings = require "steps.endings"
local game = identify.game

step "open the game"
identify.open("instrument-identify", 4)

step "six bells shaken at the line, then the child stops"
identify.play({ 4, 5, 6, 7, 8, 9 }, { 4, 5, 6, 7, 8, 9 })
expectText(game .. "ScorePanel/Text", "60")
local passing = identify.reach(10)
waitUntil(function() return find(game .. "BG/TreePre").sprite:find("tree_wrong", 1, true) ~= nil end, 5,
          "the tree shows the beat missed")
identify.shot "instrument-identify-missed"
expect(visible(passing), "the missed bell stays on the score")

step "the score ends and the rate is posted"
identify.sent("instruments-64", 33)
endings.check(64, "lost")
identify.endCard "敲对了6拍，共18拍，再试一次吧"
expectText(game .. "ScorePanel/Text", "60")
wait(1)
identify.shot "instrument-identify-lost"
