-- Woodpecker, knocked in time on the first level and not on the second: an average over 60, but each level's first
-- knock is in time by definition and knocks at random fall in a note's window a third of the time, so two in time
-- of the five that tell is no rhythm followed: the game is reported not passed, with each level's score named.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.pecker

step "open the woodpecker"
openCard("games", "woodpecker")

for level = 1, 2 do
  step("level " .. level)
  waitUntil(function() return visible(game .. "ClickImage") end, 25, "the log")
  birds.knock(level == 1 and { 0, 1, 2 } or { 0, 0.4, 0.6, 0.8 })
  waitUntil(function() return visible(game .. "ResultPage/ResultButton") end, 15, "the level's result")
  wait(0.6) -- the result card pops up
  expectText(game .. "ResultPage/CurScore/CurScoreText", level == 1 and "100" or "25")
  tap(game .. "ResultPage/ResultButton")
end

step "the game is reported not passed"
waitUntil(birds.over, 10, "the game-over panel")
local card = endings.read()
expect(not card.won and card.stars <= 1, ("a lost card, not %s with %d stars"):format(card.won and "won" or "lost",
                                                                                    card.stars))
expect(card.words:find("第1关100分，第2关25分", 1, true) ~= nil, "each level's score named: " .. card.words)
local sent = requests("mini/upload_data/")
expect(#sent == 1 and sent[1]:find('"completed_status":"1"', 1, true), "reported once, not passed: " ..
       table.concat(sent, " | "))
screenshot "woodpecker-lucky.png"
