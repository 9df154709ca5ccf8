-- options: --game 3
-- The card game: three stages of four cards, judged by swiping the top of the pile left (the answer fits) or right (it does not).
-- The trumpet called a piano is swiped right, the quarter note's picture left; the high note, heard on its card, is
-- taken for the low note it is called (swiped left): the card shows "高音", the right answer, until the bulb is
-- tapped, and goes to the bottom of the pile. The drum is swiped left. Three of four is not above the pass mark of
-- 75, so the high note is dealt again, and swiped right. The stage is passed; the other stages' eight cards are each
-- judged right at once; the end card says how the first passes went, and nothing reaches the server: this game
-- reports nothing.
local endings = require "steps.endings"
local looks = require "steps.looks"
local cards = require "steps.cards"
local bg, stage, card, swipe, judged = cards.bg, cards.stage, cards.card, cards.swipe, cards.judged
local function played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

step "the pile: the trumpet called a piano is on top, face up"
waitUntil(function() return exists(card(4)) and text(card(4) .. "/front/answer/text") == "钢琴" end, 15, "the cards")
waitUntil(function() return find(card(4) .. "/front/topic/picture").picture end, 10, "the trumpet's picture")
wait(4) -- the start-up advert has gone
expect(played("guide") >= 1, "the game says how to swipe")
expect(visible(bg .. "/hintLeft") and visible(bg .. "/hintRight"), "the arrows show which way is which")
-- A child who cannot read hears the card's word once the game has said how to swipe, and sees the speaker that
-- says it again.
waitUntil(function() return played("Words/piano") >= 1 end, 15, "the card says its word")
expect(visible(card(4) .. "/front/answer/sound"), "the word's speaker")
looks.check "cards_start"
screenshot "cards_start.png"

step "the trumpet is no piano: swiped right, judged right"
swipe(4, 420)
judged("rightImg", "回答正确！+1")
expect((find(bg .. "/rightImg").sprite or ""):find("mark_right", 1, true), "a tick beside the pile")
expect(played("Right") >= 1, "the right sound")
wait(1.5)
expect(not visible(card(4)), "the card has gone")

step "the quarter note's picture: swiped left"
waitUntil(function() return find(card(3) .. "/front/answer/picture").picture end, 10, "the quarter note")
swipe(3, -420)
judged("leftImg", "回答正确！+1")
wait(1.5)

step "the high note: heard, then taken for a low note"
tap(card(2) .. "/front/topic/sound")
wait(1)
expect(played("high_note") >= 1, "the card's note plays")
expectText(card(2) .. "/front/answer/text", "低音")
expect(played("Words/low") >= 1, "the card says its word")
swipe(2, -420)
judged("leftImg", "回答错误！")
expect((find(bg .. "/leftImg").sprite or ""):find("mark_wrong", 1, true), "a cross beside the pile")
expect(played("Wrong") >= 1, "the wrong sound")
wait(1.8)
expectText(bg .. "/promptText", "正确答案提示")
expectText(card(2) .. "/front/respondence/text", "高音")
expect(played("know") >= 1, "the game says to look at the right answer")
looks.check "cards_mid"
screenshot "cards_mid.png"

step "the bulb tapped: the card goes to the bottom of the pile"
tap(bg .. "/promptImg")
wait(1)
expect(visible(card(2)), "the card stays in the pile")
expect(find(stage).childNames[1] == "Card2", "at its bottom")

step "the drum: swiped left"
swipe(1, -420)
judged("leftImg", "回答正确！+1")
wait(1.5)

step "three of four is not above 75: the high note is dealt again, and swiped right"
waitUntil(function() return visible(card(2)) end, 3, "the high note again")
wait(1)
swipe(2, 420)
judged("rightImg", "回答正确！+1")

cards.secondStage()
cards.thirdStage()

step "the end card tells how the first passes went; nothing was posted"
waitUntil(function() return exists("GameShowScene/GameOverPanel") end, 10, "the end card")
endings.check(3, "won")
local words = text("GameShowScene/GameOverPanel/Card/Content") or ""
expect(words:find("第一次就判断对了11张卡片，一共12张", 1, true), "the card's words: " .. words)
wait(2) -- the stars are in
expect(#requests("mini/upload_data/") == 0, "nothing reached the server")
looks.check "cards_end"
screenshot "cards_end.png"
