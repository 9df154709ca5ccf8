-- Beat gems, lost: the child leaves the field alone; every gem turns red as its pulse passes, and the round is
-- reported not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.gems

step "open beat gems"
openCard("games", "rhythm-gems")
waitUntil(game .. "CountPanel/BirdNumBG/ResuceText", 15, "the counter")

step "no tap: the gems pass"
birds.gemAtCursor(6)
wait(1)
looks.check "beat-gems-missed"
screenshot "beat-gems-missed.png"

step "the round is reported not passed"
waitUntil(birds.over, 30, "the game-over panel")
expect(text(birds.over):find("失败", 1, true) ~= nil, "not passed: " .. text(birds.over))
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "0/24")
local letPass, unheard = require("steps.heard").judgedWrong("let pass", "uhOh")
expect(letPass == 24 and unheard == 0, ("each of the 24 gems let pass is judged missed and heard: %d, %d unheard"):format(letPass, unheard))
local sent = endings.check(92, "lost")
expect(sent:find('"completed_status":"3"', 1, true), "reported not passed: " .. sent)
looks.check "beat-gems-lost"
screenshot "beat-gems-lost.png"
