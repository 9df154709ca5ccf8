-- The pitch test from the home screen: a high sung note sends the chick up, the best height stays on the board, and
-- when the bar has run out the result is given.
local endings = require "steps.endings"
local looks = require "steps.looks"
step "open the pitch test"
openCard("games", "pitch-test")
local board = "GameShowScene/Host/PanelPitchTest(Clone)/Background/PanelWidget/imageMaxRecord/textMaxRecord"
waitUntil(board, 10, "the best-height board")
frames(3)
looks.check "pitch-test-start"
screenshot "pitch-test-start.png"
expect(not exists("GameShowScene/Host/PanelPitchTest(Clone)/Background/PanelWidget/buttonClearRecord"),
       "clearing the record is no button for the child")

step "sing high: the chick climbs"
-- The host starts the game at once: there is no guide to wait for.
sing "A5:3"
local best = text(board)
expect(best:find("km", 1, true) ~= nil, "a high note climbs past a kilometre, the board shows " .. best)
looks.check "pitch-test-singing"
screenshot "pitch-test-singing.png"

step "quiet: the chick lands, the best height stays"
wait(2)
expectText(board, best)
looks.check "pitch-test-landed"
screenshot "pitch-test-landed.png"

step "time is up"
wait(16)
waitUntil(function() return exists("Content") and text("Content"):find("小鸡飞到了" .. best .. "高", 1, true) ~= nil end, 5,
          "the result dialog tells the height reached")
local sent = endings.check(46, "won")
local metres = math.floor(tonumber((best:gsub("km", ""))) * 1000 + 0.5)
expect(sent:find('"raw":"{\\"maxAudioValue\\":\\"' .. metres .. '\\"}"', 1, true), "the best height " .. best .. " is reported: " .. sent)
expect(sent:find('"score":"-1"', 1, true), "the pitch test has no score: " .. sent)
looks.check "pitch-test-result"
screenshot "pitch-test-result.png"
