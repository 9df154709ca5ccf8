-- Singing birds, lost: the child only hums off the note and makes noise; no bird flies, and when the two minutes of
-- the round are over it is reported as time run out.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.two

birds.open("pitch-birds", game, "singing birds")
birds.offTheNotes(game, "0/4", "singing-birds-wrong")

step "the time runs out"
waitUntil(birds.over, 150, "the game-over panel")
expect(text(birds.over):find("时间用完", 1, true) ~= nil, "time ran out: " .. text(birds.over))
local sent = endings.check(2, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported as time run out: " .. sent)
expect(sent:find('"score":"0"', 1, true), "no bird free: " .. sent)
looks.check "singing-birds-lost"
screenshot "singing-birds-lost.png"
