-- options: --game 112
-- Chord eggs lost: the child catches only the first four eggs; four of ten is not enough, and the failure
-- is reported once.
local endings = require "steps.endings"
local eggs = require "steps.eggs"
local looks = require "steps.looks"

local sent = eggs.play(function(id) return id < 4 end, "chord_eggs_lost")
endings.check(112, "lost")
expect(sent:find('"score":"40"', 1, true) ~= nil, "four eggs caught: " .. sent)
looks.check "chord_eggs_lost"
screenshot "chord_eggs_lost.png"
eggs.reportedOnce()
