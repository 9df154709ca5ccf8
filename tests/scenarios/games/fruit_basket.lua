-- The basket game (95): apples, pears and cherries ride the belt past a little dog on each rest; every second fruit
-- caught appears in the basket and each catch flashes. The child catches the first eight and lets the last three
-- fall: eight of ten passes 60.
local endings = require "steps.endings"
local fruit = require "steps.fruit"
local looks = require "steps.looks"
local game = fruit.game

step "open the basket game"
fruit.open("fruit-basket")
expect(visible(game .. "lanzi") and not visible(game .. "BottlePos"), "the basket, not the bottle")
expect(not visible(game .. "lanzi/fruits/fruit1"), "the basket is empty")
-- A caught fruit falls from the belt's end to where it drops; that is over the basket, and the basket stands under the
-- notes' paper, not over the signs that ride on it.
local basket, drop, paper = find(game .. "lanzi").rect, find(game .. "DropDownPos_2").rect, find(game .. "NotesPaper").rect
local dropX = drop[1] + drop[3] / 2
expect(dropX > basket[1] and dropX < basket[1] + basket[3], "a caught fruit drops into the basket: at " .. dropX ..
       ", the basket from " .. basket[1] .. " to " .. basket[1] + basket[3])
expect(basket[2] + basket[4] <= paper[2] + 1, "the basket's top (" .. basket[2] + basket[4] ..
       ") stands under the notes' paper (" .. paper[2] .. ")")
screenshot "fruit-basket-start.png"

step "catch the first fruits"
local caught = 0
for beat = 1, 3 do
  if fruit.kind(beat) == "fruit" then
    fruit.catch(beat)
    caught = caught + 1
  end
end
waitUntil(game .. "lanzi/fruits/fruit1", 2, "the first fruit in the basket")
looks.check "fruit-basket-mid"
screenshot "fruit-basket-mid.png"

step "play to the end"
local came = caught + fruit.playThrough(8 - caught, 4, 12)
expectText(game .. "ScorePanel/Text", "80")
expect(visible(game .. "lanzi/fruits/fruit4"), "four fruits in the basket after eight caught")

step "the round is passed and reported"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the passed card")
local sent = endings.check(95, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
log("fruits that came: " .. came)
looks.check "fruit-basket-won"
screenshot "fruit-basket-won.png"
