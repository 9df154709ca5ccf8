-- options: --game 28
-- The piano not finished in time: two keys placed, and the minute runs out. The record posted says the time ran
-- out (status 1) with no time taken to build it, and the end card says the piano is not finished.
local endings = require "steps.endings"
local assembly = require "steps.assembly"
local looks = require "steps.looks"

step "two keys placed"
assembly.ready("Piano", 6)
assembly.place("Piano", 2)

step "the minute runs out"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 70, "the report at the count-down's end")
local sent = endings.check(28, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "the time ran out: " .. sent)
expect(sent:find('\\"time_consumed\\":\\"0\\"}', 1, true), "no time taken to build it: " .. sent)
expect(not visible(assembly.panel), "no song panel")
waitUntil(function() return find("GameOverPanel") ~= nil end, 10, "the end card")
wait(2)
local card = find("GameOverPanel").path .. "/Card/"
expect(text(card .. "Content"):find("时间用完了", 1, true), "the card: " .. tostring(text(card .. "Content")))
looks.check "instrument-assembly-lost"
screenshot "instrument-assembly-lost.png"
