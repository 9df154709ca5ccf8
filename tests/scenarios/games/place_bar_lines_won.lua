-- options: --game 16
-- The picture bar lines, won: three folk tunes, each divided into its four measures by dragging three bar lines.
local report = require "steps.report"
local looks = require "steps.looks"
local barlines = require "steps.barlines"
local game = barlines.game "GAnswer_PlaceBarLines"

step "Twinkle: a first try puts a bar line in the middle of a measure"
barlines.question(game, 7)
looks.check "place-bar-lines-start"
screenshot "place-bar-lines-start.png"
barlines.place(game, 0, 0)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
looks.check "place-bar-lines-mid"
screenshot "place-bar-lines-mid.png"
tap(game .. "submitBtn")
waitUntil(function() return #toasts("位置不正确") > 0 end, 3, "the wrong place is told")
expectText(game .. "scoreObj/scoreText", "67")
wait(1.8)
expectText(game .. "scoreObj/scoreText", "0")

step "Twinkle again, every bar line where a measure ends"
barlines.place(game, 0, 1)
barlines.place(game, 1, 3)
barlines.place(game, 2, 5)
tap(game .. "submitBtn")
waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
expectText(game .. "scoreObj/scoreText", "100")
wait(0.6)
screenshot "place-bar-lines-passed.png"
tap(game .. "nextBtn")

for _, tune in ipairs({ "Mary had a little lamb", "Brother John" }) do
  step(tune)
  barlines.question(game, 7)
  barlines.place(game, 0, 1)
  barlines.place(game, 1, 3)
  barlines.place(game, 2, 5)
  tap(game .. "submitBtn")
  waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
  if tune ~= "Brother John" then tap(game .. "nextBtn") end
end

step "the last badge ends the game by itself"
local card = barlines.endCard()
wait(2) -- the stars land one after another
expect(visible("GameShowScene/GameOverPanel/Card/Star3/On"), "three stars for every tune divided")
expect(not visible(game .. "nextBtn"), "the round's next button is put away once the game has ended")
looks.check "place-bar-lines-won"
screenshot "place-bar-lines-won.png"
expect(card:find("全部通关", 1, true) ~= nil, "the card says every tune is divided: " .. card)

step "the result reached the server once"
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"300"', 1, true), "the exact result: " .. sent)
expect(sent:find('\\"game_type\\":16,', 1, true), "the result text names the game: " .. sent)
