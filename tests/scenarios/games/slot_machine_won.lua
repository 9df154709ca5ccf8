-- The fruit slot machine, won: the child spins and stops the reel, listens to the rhythm, and after the count-in taps
-- on every fruit; each flies into the monkey's basket and the round is passed.
local endings = require "steps.endings"
local slot = require "steps.slot"
local looks = require "steps.looks"
local p = slot.paths("SlotMachineGameLayer", "FruitsContent")
p.rowName, p.shot = "FruitsContent", "slot-machine-won"

step "spin and stop the reel"
openCard("games", "slot-machine")
local fruits = slot.spinAndStop(p, "02:00", "fruit_leaf")

step "the demonstration, the start tip and the count-in"
slot.listen(p, fruits)
expect(#requests("mini/upload_data/") == 0, "nothing reported yet")

step "a tap on every fruit"
slot.tapAlong(p, fruits, #fruits)
waitUntil(function() return (find(p.game .. "FruitParent") or { children = 0 }).children > #fruits end, 4,
          "the fruits in the basket")
waitUntil(function() return text(p.game .. "Score/Text") == tostring(100 * #fruits) end, 2, "a hundred points a fruit")

step "the round is passed and reported"
local sent = endings.check(60, "won", { score = text(p.game .. "Score/Text") })
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('percentage\\":1', 1, true), "every fruit collected: " .. sent)
looks.check "slot-machine-won"
screenshot "slot-machine-won.png"
