-- options: --game 3
-- The card game lost: the trumpet, the quarter note and the drum are judged right, but the high note is taken for
-- the low note it is called every time it is dealt, until its chances are used up. The first stage is not passed;
-- the other stages' cards are all judged right at once; the end card says how the first passes went without
-- cheering, and nothing reaches the server. The bulb is tapped as soon as
-- the right answer starts to show: the card is dealt again with its question all the same.
local endings = require "steps.endings"
local looks = require "steps.looks"
local cards = require "steps.cards"
local bg, stage, card, swipe, judged = cards.bg, cards.stage, cards.card, cards.swipe, cards.judged
local function ended() return exists("GameShowScene/GameOverPanel") end
--- The high note swiped left, judged wrong, and the bulb tapped once the right answer shows.
local function wrongHighNote()
  swipe(2, -420)
  judged("leftImg", "回答错误！")
  waitUntil(function() return text(bg .. "/promptText") == "正确答案提示" end, 4, "the right answer")
  expectText(card(2) .. "/front/respondence/text", "高音")
  tap(bg .. "/promptImg")
  wait(1)
end

step "the pile, the trumpet on top"
waitUntil(function() return exists(card(4)) and text(card(4) .. "/front/answer/text") == "钢琴" end, 15, "the cards")
waitUntil(function() return find(card(4) .. "/front/topic/picture").picture end, 10, "the trumpet's picture")
wait(4) -- the start-up advert has gone

step "the first pass: three right, the high note wrong"
swipe(4, 420)
judged("rightImg", "回答正确！+1")
wait(1.5)
waitUntil(function() return find(card(3) .. "/front/answer/picture").picture end, 10, "the quarter note")
swipe(3, -420)
judged("leftImg", "回答正确！+1")
wait(1.5)
wrongHighNote()
swipe(1, -420)
judged("leftImg", "回答正确！+1")
wait(1.5)

step "the high note dealt again and again, wrong each time"
local dealt = 0
local function nextStage() return visible(cards.card(4, 2)) end
while not ended() and not nextStage() and dealt < 4 do
  waitUntil(function() return ended() or nextStage() or visible(card(2)) end, 5, "the high note again")
  if ended() or nextStage() then break end
  wait(1)
  expectText(card(2) .. "/front/answer/text", "低音")
  local answer = find(card(2) .. "/front/respondence/text").rect
  expect(not answer or answer[3] < 1, "dealt again with its question, not its answer")
  dealt = dealt + 1
  if dealt == 2 then
    looks.check "cards_lost_mid"
    screenshot "cards_lost_mid.png"
  end
  wrongHighNote()
end
expect(dealt == 3, "dealt again three times, not " .. dealt)

cards.secondStage()
cards.thirdStage()

step "the end card: not passed, how the first pass went; nothing was posted"
waitUntil(ended, 10, "the end card")
endings.check(3, "lost")
wait(2)
expect(#requests("mini/upload_data/") == 0, "nothing reached the server")
looks.check "cards_lost_end"
screenshot "cards_lost_end.png"
