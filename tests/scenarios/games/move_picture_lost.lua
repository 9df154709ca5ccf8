-- The picture strip practice (type 84) lost: the title video, the demonstration, "Twinkle" followed note by note, a
-- slow run played in time, and then the whole piece on the screen keys, a wrong key tapped and then none: a note
-- whose time runs out scores only when a piano is heard. The whole piece ends the practice whatever it scored: what
-- is posted is what was played, 0 points, and the card says the run was not passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "the videos play, then the strip waits at each note until the piano plays it"
openCard("games", "move-picture")
waitUntil(function() return visible(move.mask) and not visible(move.video) end, 80, "the follow part")
move.follow(tune, 1, 7)

step "slow, in time: enough to go on"
move.playAlong(tune)
move.points(70, 8, "every slow note right")

step "the whole piece on the screen keys, a wrong key and then none, ends the practice with nothing"
move.reach(1, 30)
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")
move.reach(1, 30, 12)
wait(0.3)
tap(move.key.D4)
wait(0.5)
expectText(move.score, "0")
looks.check "move-picture-lost-mid"
screenshot "move-picture-lost-mid.png"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 150, "the report of the practice")
local sent = endings.check(84, "lost")
expect(sent:find('"completed_status":"0","game_id":"84","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the whole piece's points, none, posted once: " .. sent)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 20, "the end card")
wait(2)
local card = text("GameShowScene/GameOverPanel/Card/Content")
expect(not visible(move.layer .. "/Bg/ScoreBg"), "the practice's score badge is not left under the end card")
looks.check "move-picture-lost-result"
screenshot "move-picture-lost-result.png"
expect(card:find("失败", 1, true) ~= nil, "the card tells of the lost run: " .. card)
