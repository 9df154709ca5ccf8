-- The rhythm-instrument identification game (type 64) won: the child shakes the bells into the microphone as each
-- one reaches the tree on the judge line; the tree lights up, the points grow, and the run posts its rate of 100.
local identify = require "steps.identify"
local endings = require "steps.endings"
local game = identify.game

step "open the game: the video plays muted over the score, the tree waits on the line"
identify.open("instrument-identify", 4)
expect(visible(game .. "BG/TreePre"), "the tree on the judge line")
identify.shot "instrument-identify-start"

step "every bell shaken at the line"
local delays = identify.play({ 4, 5, 6, 7, 8 }, { 4, 5, 6, 7, 8 })
expectText(game .. "ScorePanel/Text", "50")
identify.shot "instrument-identify-mid"
local rest = {}
for b = 9, 21 do rest[#rest + 1] = b end
for _, d in ipairs(identify.play(rest, rest)) do delays[#delays + 1] = d end
local worst = 0
for _, d in ipairs(delays) do worst = math.max(worst, d) end
log("from a shake to the tree's verdict: at most " .. string.format("%.3f", worst) .. " s over " .. #delays)

step "the score ends and the rate is posted"
identify.sent("instruments-64", 100)
endings.check(64, "won")
identify.endCard "你跟着音乐敲对了18拍！"
wait(1)
identify.shot "instrument-identify-result"
