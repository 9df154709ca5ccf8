-- options: --game 104
-- The truck bar lines, won: two folk tunes, each divided into its four measures by dragging three bar lines.
local report = require "steps.report"
local looks = require "steps.looks"
local barlines = require "steps.barlines"
local game = barlines.game "GAnswer_NewPlaceBarLines2"

step "Lightly row: one bar line in the middle of a measure, then every one where a measure ends"
barlines.question(game, 7)
waitUntil(function() return find(game .. "beat/beatImg").picture end, 10, "the beat picture")
looks.check "truck-bar-lines-start"
screenshot "truck-bar-lines-start.png"
barlines.place(game, 0, 1)
barlines.place(game, 1, 2)
barlines.place(game, 2, 5)
looks.check "truck-bar-lines-mid"
screenshot "truck-bar-lines-mid.png"
tap(game .. "submitBtn")
waitUntil(function() return #toasts("位置不正确") > 0 end, 3, "the wrong place is told")
expectText(game .. "scoreObj/scoreText", "67")
wait(1.8)
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
tap(game .. "submitBtn")
waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
wait(0.6)
screenshot "truck-bar-lines-passed.png"
tap(game .. "nextBtn")

step "Mary had a little lamb"
barlines.question(game, 7)
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
tap(game .. "submitBtn")
waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")

step "the last badge ends the game by itself"
local card = barlines.endCard()
wait(2) -- the stars land one after another
expect(visible("GameShowScene/GameOverPanel/Card/Star3/On"), "three stars for every tune divided")
looks.check "truck-bar-lines-won"
screenshot "truck-bar-lines-won.png"
expect(card:find("全部通关", 1, true) ~= nil, "the card says every tune is divided: " .. card)

step "the result reached the server once"
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"200"', 1, true), "the exact result: " .. sent)
expect(sent:find('"raw":""', 1, true), "the record goes without a result text here: " .. sent)
