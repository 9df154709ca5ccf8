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
-- A beamed pair of eighths: the beam under the first runs from its stem to the second's, whatever the spacing.
local beams = 0
local function sign(beat)
  local f = find("Fruit_" .. beat)
  return f and f.path .. "/BeatNote"
end
for beat = 1, 12 do
  local beam = sign(beat) and find(sign(beat) .. "/Beam1")
  if beam and beam.visible and beam.rect then
    local this, after = find(sign(beat)), sign(beat + 1) and find(sign(beat + 1))
    expect(after and after.rect, "the note beamed to beat " .. beat .. " shows its sign")
    local from, to = beam.rect[1], beam.rect[1] + beam.rect[3]
    expect(from >= this.rect[1] and from <= this.rect[1] + this.rect[3], "the beam starts at beat " .. beat .. "'s stem")
    expect(to >= after.rect[1] + after.rect[3] * 0.6 and to <= after.rect[1] + after.rect[3],
           "the beam ends at the next note's stem: " .. to .. ", its sign from " .. after.rect[1] .. " to " ..
           after.rect[1] + after.rect[3])
    beams = beams + 1
  end
end
expect(beams > 0, "a beamed pair shows on the strip")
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
