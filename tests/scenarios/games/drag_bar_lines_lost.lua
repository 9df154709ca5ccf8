-- The drag-bar-line game in a short set, lost: Ode to joy is divided, then the last bar line of Lightly row is put
-- in the wrong place three times, and the game ends failed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local game = dragbar.game

step "open the short set"
openCard("games", "drag-bar-lines-pair")

step "Ode to joy: every bar line where a measure ends"
dragbar.question(3)
dragbar.answer({ { 3, 4 }, { 7, 8 }, { 11, 12 } })
waitUntil(game .. "perfect", 3, "the perfect picture")
dragbar.goOn "下一题"

step "Lightly row: the bar line in the middle of a measure, three times"
dragbar.question(1)
for try = 1, 3 do
  dragbar.answer({ { 0, 1 } })
  waitUntil(game .. "error", 3, "the try-again picture")
  if try < 3 then dragbar.goOn "再来一次" end
end
expect(find(game .. "staffCard/staff/content/track-0/hint") ~= nil, "a hint shows where the bar line belongs")
looks.check "drag-bar-lines-lost-hint"
screenshot "drag-bar-lines-lost-hint.png"

step "the game ends failed, reported once with status 2"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the end card")
wait(2)
looks.check "drag-bar-lines-lost"
screenshot "drag-bar-lines-lost.png"
local card = text("GameShowScene/GameOverPanel/Card/Content")
expect(card:find("三次机会都用完了", 1, true) ~= nil, "the card says the tries are used up: " .. card)
local sent = endings.check(13, "lost")
for _, field in ipairs({ '"completed_status":"2"', '"score":"0"', '"raw":""' }) do
  expect(sent:find(field, 1, true), "the exact result (" .. field .. "): " .. sent)
end
