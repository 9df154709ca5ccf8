-- options: --game 6
-- The singers on the pillars, over five rounds: the child listens to each singer, puts Sol first by mistake and
-- hears the game put the row right and sing it, with the prompt that two tries are left; then every round is put
-- in order, and the game's record reaches the server once; the card keeps the third star back for the wrong row.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_PutPitchGame"

step "the first round: three singers sing in turn"
pp.round(game, 3)
looks.check "put-pitch-start"
screenshot "put-pitch-start.png"
local heard = pp.listen(game)
expect(heard["do"] and heard["mi"] and heard["sol"], "the three singers sing Do, Mi and Sol")

step "a wrong row: Sol on the first pillar"
pp.order(game, heard, { "sol", "mi", "do" })
looks.check "put-pitch-mid"
screenshot "put-pitch-mid.png"
local soundsBefore = #trace("sound")
tap(game .. "arrow")
waitUntil(game .. "Again", 30, "the demonstration, then the again button")
local prompted = false
for i = soundsBefore + 1, #trace("sound") do
  local name = trace("sound")[i].name
  if name:find("twochance", 1, true) then prompted = true end
end
expect(prompted, "the prompt that two tries are left")
expectText(game .. "ScoreBG/scoreText", "0")
looks.check "put-pitch-shown"
screenshot "put-pitch-shown.png"

step "the same round again, in order"
tap(game .. "Again")
pp.round(game, 3)
heard = pp.listen(game)
pp.order(game, heard, { "do", "mi", "sol" })
tap(game .. "arrow")
waitUntil(function() return text(game .. "ScoreBG/scoreText") == "6" end, 5, "six points for three pillars")

step "the second round: four singers, in order"
pp.round(game, 4)
expectText(game .. "ScoreBG/scoreText", "6") -- the counter keeps what the run has earned
heard = pp.listen(game)
pp.order(game, heard, { "do", "re", "mi", "fa" })
tap(game .. "arrow")
waitUntil(function() return text(game .. "ScoreBG/scoreText") == "14" end, 5, "fourteen points so far")

step "three more rounds, each in order at once"
for _, round in ipairs({ { "re", "fa", "sol" }, { "mi", "fa", "sol" }, { "do", "mi", "fa", "sol" } }) do
  pp.round(game, #round)
  pp.order(game, pp.listen(game), round)
  tap(game .. "arrow")
  wait(1)
end

step "the end card and the record"
local card = pp.endCard()
wait(2)
looks.check "put-pitch-won"
screenshot "put-pitch-won.png"
-- Every round is put right in the end, but the first only after a wrong row: two stars, and the card says so.
expect(visible("GameShowScene/GameOverPanel/Card/Star2/On"), "two stars: every round put right")
expect(not visible("GameShowScene/GameOverPanel/Card/Star3/On"), "no third star after a wrong row")
local shown = endings.read()
expect(shown.words:find("排错了1次", 1, true), "the wrong row is named: " .. shown.words)
local sent = endings.check(6, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"34"', 1, true), "6, 8, 6, 6 and 8 points: " .. sent)
expect(sent:find('\\"resultArr\\":[]', 1, true), "no round marks in class: " .. sent)
report.playedAbout(sent, 150)
