-- options: --game 104
-- The truck bar lines, lost: the first tune is divided, the second is left until its five minutes run out.
local report = require "steps.report"
local looks = require "steps.looks"
local barlines = require "steps.barlines"
local game = barlines.game "GAnswer_NewPlaceBarLines2"

step "Lightly row is divided"
barlines.question(game, 7)
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
tap(game .. "submitBtn")
waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
tap(game .. "nextBtn")

step "Mary had a little lamb: two bar lines placed, then the clock runs out"
barlines.question(game, 7)
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
wait(90)
looks.check "truck-bar-lines-waiting"
screenshot "truck-bar-lines-waiting.png"
local card = barlines.endCard(320)
looks.check "truck-bar-lines-lost"
screenshot "truck-bar-lines-lost.png"
expect(card:find("时间用完", 1, true) ~= nil, "the card says the time ran out: " .. card)

step "the loss reached the server once"
local sent = report.sentOnce()
expect(sent:find('"completed_status":"1"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"100"', 1, true), "the exact result: " .. sent)
expect(sent:find('"raw":""', 1, true), "the record goes without a result text here: " .. sent)
