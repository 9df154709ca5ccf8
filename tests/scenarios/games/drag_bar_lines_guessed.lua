-- options: --game 13
-- The drag-bar-line game in a long set answered wrong before right: three folk tunes, the first two answered wrong
-- and asked again at the end until enough are right (one of them wrong once more goes to the back of the queue).
-- Two tunes of three end right, but only one at its first answer, after three wrong ones: the run is not passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local game = dragbar.game

local mary, brother, wrongly = dragbar.mary, dragbar.brother, dragbar.wrongly

dragbar.twinkleWrong "drag-bar-lines-guessed"

step "Mary had a little lamb: wrong as well"
dragbar.question(2)
dragbar.answer(wrongly(2))
dragbar.goOn "下一题"

step "Brother John: right, but one of three is not enough"
dragbar.question(2)
dragbar.answer(brother)
waitUntil(game .. "perfect", 3, "the perfect picture")
expectText(game .. "scoreObj/starText", "100")
dragbar.goOn "下一题"

step "Twinkle is asked again, and wrong again"
dragbar.question(3)
dragbar.answer({ { 0, 1 }, { 6, 7 }, { 10, 11 } })
dragbar.goOn "下一题"

step "Mary is asked again and right: two of three, but not passed"
dragbar.question(2)
dragbar.answer(mary)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the end card")
wait(2)
looks.check "drag-bar-lines-guessed"
screenshot "drag-bar-lines-guessed.png"

step "the result reached the server once, as not passed"
local sent = endings.check(13, "lost", nil, "guessed")
for _, field in ipairs({ '"completed_status":"2"', '"score":"100"', '"game_id":"13"', '"raw":""' }) do
  expect(sent:find(field, 1, true), "the exact result (" .. field .. "): " .. sent)
end
