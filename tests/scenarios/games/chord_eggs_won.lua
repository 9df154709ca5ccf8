-- options: --game 112
-- Chord eggs won: the child presses the key of each egg's first note as it comes down to the line; a chord then
-- sounds by itself. Eight of ten eggs caught passes, reported once.
local endings = require "steps.endings"
local eggs = require "steps.eggs"
local looks = require "steps.looks"

local sent = eggs.play(function(id) return id ~= 2 and id ~= 7 end, "chord_eggs")
endings.check(112, "won")
expect(sent:find('"score":"80"', 1, true) ~= nil, "eight eggs caught: " .. sent)
looks.check "chord_eggs_end"
screenshot "chord_eggs_end.png"
eggs.reportedOnce()
