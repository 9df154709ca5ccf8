-- options: --game 44
-- The swap puzzle, lost: one swap, and the two minutes run out. The record posted says the time ran out (status
-- 1) after 120 seconds and one swap, and the end card shows how many tiles were home.
local endings = require "steps.endings"
local swap = require "steps.swap_puzzle"
local looks = require "steps.looks"

step "one swap"
waitUntil(function() return exists(swap.tile(8)) and find(swap.tile(8) .. "/Image").picture end, 15, "the tiles")
wait(4)
swap.swap(swap.at(2, 1), swap.at(2, 2))
expectText(swap.steps, "1")

step "the clock runs out"
wait(60)
looks.check "swap_puzzle_lost_mid"
wait(60)
waitUntil(swap.card, 10, "the end card")
local sent = endings.check(44, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "the time ran out: " .. sent)
expect(sent:find('{\\"Use_Second\\":120,\\"Use_Step\\":1,\\"percentage\\":0,\\"time_consumed\\":120}', 1, true),
       "the record: " .. sent)
expect(text(swap.card):find("时间用完了", 1, true), "the card: " .. tostring(text(swap.card)))
wait(2)
looks.check "swap_puzzle_lost_end"
screenshot "swap_puzzle_lost_end.png"
