-- Watch and follow (type 82) left alone: the strip stops at each note of "Twinkle", nobody plays it, and each note
-- goes on by itself when its wait is up. A note let pass shows its wrong picture and earns nothing, so the run ends
-- lost on 0 points, and 0 is what is posted.
local endings = require "steps.endings"
local looks = require "steps.looks"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "the strip runs, and nobody plays"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
move.reach(1, 20, 12)

step "the first note waits, then goes on with nothing earned"
wait(12)
expectText(move.score, "0")
looks.check "move-picture-idle-mid"
screenshot "move-picture-idle-mid.png"

step "the strip runs out: lost, with the nothing earned"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 120, "the end of the run")
local sent = endings.check(82, "lost")
expect(sent:find('"score":"0"', 1, true), "no points posted: " .. sent)
looks.check "move-picture-idle-result"
screenshot "move-picture-idle-result.png"
