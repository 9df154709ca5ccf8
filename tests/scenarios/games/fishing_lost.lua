-- options: --game 53
-- The fishing game, lost: the child strums G while the net asks for C, and the minute runs out. One report, status
-- 0 as the games' screen gets it, and a card that says the time ran out.
local endings = require "steps.endings"
local looks = require "steps.looks"
local fishing = require "steps.fishing"

step "wrong chords catch nothing"
fishing.open()
fishing.wrongChords "fishing-wrong"

step "the time runs out"
waitUntil(fishing.card, 60, "the result card")
local sent = endings.check(53, "lost")
expect(sent:find('"completed_status":"0"', 1, true), "posted as the games' screen gets it: " .. sent)
expect(sent:find('"raw":"{\\"replayCount\\":0,\\"passReplayCount\\":0}"', 1, true), "the record: " .. sent)
expect(text(fishing.card):find("时间到了", 1, true), "the card says the time ran out: " .. text(fishing.card))
wait(2) -- the stars have come
looks.check "fishing-lost"
screenshot "fishing-lost.png"
wait(3)
expect(#requests("mini/upload_data/") == 1, "one report")
