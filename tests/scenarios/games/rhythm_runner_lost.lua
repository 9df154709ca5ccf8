-- Beat runner, lost: the child never taps; after each round the game says how many tries are left and plays the
-- march again, and after the third round it is reported not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.runner

step "open the beat runner"
openCard("games", "rhythm-runner")
waitUntil(game .. "CountPanel/BirdNumBG/ResuceText", 15, "the counter")

step "the prompts between the rounds"
waitUntil(function() return soundEnds("gameNum2.mp3") >= 1 end, 40, "the two-more-tries prompt")
looks.check "rhythm-runner-retry"
screenshot "rhythm-runner-retry.png"
waitUntil(function() return soundEnds("gameNum1.mp3") >= 1 end, 40, "the last-try prompt")

step "the round is reported not passed"
waitUntil(birds.over, 40, "the game-over panel")
local sent = endings.check(11, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "reported not passed: " .. sent)
looks.check "rhythm-runner-lost"
screenshot "rhythm-runner-lost.png"
