-- options: --game 16
-- The picture bar lines, lost: the first tune is divided, the second is left until its three minutes run out.
local report = require "steps.report"
local looks = require "steps.looks"
local barlines = require "steps.barlines"
local game = barlines.game "GAnswer_PlaceBarLines"

step "Twinkle is divided"
barlines.question(game, 7)
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
tap(game .. "submitBtn")
waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
tap(game .. "nextBtn")

step "Mary: one bar line placed, then the clock runs out"
barlines.question(game, 7)
barlines.place(game, 0, 1)
wait(60)
looks.check "place-bar-lines-waiting"
screenshot "place-bar-lines-waiting.png"
local card = barlines.endCard(200)
looks.check "place-bar-lines-lost"
screenshot "place-bar-lines-lost.png"
expect(card:find("时间用完", 1, true) ~= nil, "the card says the time ran out: " .. card)

step "the loss reached the server once"
local sent = report.sentOnce()
expect(sent:find('"completed_status":"1"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"100"', 1, true), "the exact result: " .. sent)
expect(sent:find('\\"game_type\\":16,', 1, true), "the result text names the game: " .. sent)
