-- options: --game 13
-- The drag-bar-line game in a long set, won: three folk tunes, the first answered wrong, the other two right at once;
-- two of three are enough, and the card names the wrong answer.
local endings = require "steps.endings"
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local game = dragbar.game

local mary, brother = dragbar.mary, dragbar.brother

dragbar.twinkleWrong("drag-bar-lines", function()
  -- Paused over the hint: its button stands on a card, never bare over the words.
  tap "GameShowScene/PlayCtrl"
  waitUntil("GameShowScene/Paused/Resume", 3, "the paused veil")
  looks.check "drag-bar-lines-paused"
  tap "GameShowScene/Paused/Resume"
  wait(0.5)
end)

step "Mary had a little lamb: right"
dragbar.question(2)
dragbar.answer(mary)
waitUntil(game .. "perfect", 3, "the perfect picture")
dragbar.goOn "下一题"

step "Brother John: right, and two of three pass"
dragbar.question(2)
dragbar.answer(brother)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the end card")
wait(2)
looks.check "drag-bar-lines-won"
screenshot "drag-bar-lines-won.png"
local card = text("GameShowScene/GameOverPanel/Card/Content")
expect(card:find("你放对了2首歌的小节线，一共3首", 1, true) ~= nil, "the card says two tunes of three are right: " .. card)

step "the result reached the server once: the last answer's score"
local sent = endings.check(13, "won")
for _, field in ipairs({ '"completed_status":"0"', '"score":"100"', '"game_id":"13"', '"raw":""' }) do
  expect(sent:find(field, 1, true), "the exact result (" .. field .. "): " .. sent)
end
