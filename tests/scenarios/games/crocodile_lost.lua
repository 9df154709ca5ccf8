-- The crocodile game (type 86) with nothing sung: each fish waits its eight seconds and swims away unscored, with the
-- wrong sound; the run reports once and the card says it was lost.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

step "open the game"
openCard("games", "crocodile-fish")
croc.waitForPlay()

step "Do waits and swims away"
croc.await("fish_1", "Do")
local wrongBefore = croc.played("uhOh")
waitUntil(function() return croc.played("uhOh") > wrongBefore end, 12, "Do's time-out")
expectText(croc.score, "0")
looks.check "crocodile-timeout"
screenshot "crocodile-timeout.png"

step "Re waits its eight seconds"
croc.await("fish_2", "Re", 15)
local shown, heard = now(), croc.played("uhOh")
waitUntil(function() return croc.played("uhOh") > heard end, 12, "Re's time-out")
expect(now() - shown > 6, "the fish waited its time: " .. (now() - shown))

step "the others run out too"
croc.await("fish_3", "Mi", 15)
croc.await("fish_1", "Do again", 15)
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the report")
local sent = endings.check(86, "lost")
expectText(croc.score, "0")
expect(sent:find('"completed_status":"0","game_id":"crocodile-86"', 1, true), "the game's own report: " .. sent)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the card")
wait(1)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("失败", 1, true) or
       text("GameShowScene/GameOverPanel/Card/Content"):find("鳄鱼", 1, true),
       "the card says the run was lost: " .. text("GameShowScene/GameOverPanel/Card/Content"))
looks.check "crocodile-lost"
screenshot "crocodile-lost.png"
