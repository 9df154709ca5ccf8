-- The fruit slot machine, lost: the child taps along with only the first half of the fruits; half is not more than
-- the half the game asks for, so the round is not passed.
local endings = require "steps.endings"
local slot = require "steps.slot"
local looks = require "steps.looks"
local p = slot.paths("SlotMachineGameLayer", "FruitsContent")
p.rowName, p.shot = "FruitsContent", "slot-machine-lost"

step "spin and stop the reel"
openCard("games", "slot-machine")
local fruits = slot.spinAndStop(p, "02:00", "fruit_leaf")

step "taps for half the fruits"
slot.listen(p, fruits)
local half = #fruits // 2
slot.tapAlong(p, fruits, half)

step "the round is not passed"
-- The points are those fruits' (a hundred each), and the card says so: a number alone would read as a full score.
local sent = endings.check(60, "lost", { score = text(p.game .. "Score/Text"),
                                         words = ("打对了%d拍，共%d拍"):format(half, #fruits) })
expect(not sent:find('"completed_status":"0"', 1, true), "reported not passed: " .. sent)
expect(sent:find('percentage\\":' .. tostring(half / #fruits), 1, true), "half collected: " .. sent)
-- The fruits nobody tapped for were let pass: judged missed when the run ends, and heard.
local letPass, unheard = require("steps.heard").judgedWrong("let pass", "uhOh")
expect(letPass == #fruits - half and unheard == 0,
       ("the other half let pass, heard: %d, %d unheard"):format(letPass, unheard))
looks.check "slot-machine-lost"
screenshot "slot-machine-lost.png"
