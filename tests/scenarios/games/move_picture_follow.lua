-- Watch and follow (type 82) on the screen keys, as a child without a piano: the pictures of "Twinkle" run over the
-- song's video and stop at each note until its key is tapped. A wrong key first (D for Do) only sounds sad; the
-- run ends when the strip has run out, and the card says how it went. The song's words run under the pictures, and
-- the camera films the child from the end of the count-down to the end of the run: one take.
local endings = require "steps.endings"
local looks = require "steps.looks"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "the strip runs over the video"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
move.reach(1, 20, 12)
expect(visible(move.mask), "the piano picture covers the keys")
waitUntil(function() return drawn(move.video) end, 5, "the song's video")
expect(not drawn(move.layer .. "/Bg"), "the meadow lets the video behind show through")
local words = move.layer .. "/ContentPanel/ContentNode/LyricsContentNode/ccNode-0/lyricsNode"
expect(visible(words) and text(words) == "一", "the first word under its picture: " .. tostring(text(words)))

step "the camera is switched on: its picture shows, the game holds and goes on"
tap(move.game .. "/CaptureButton")
waitUntil(function() return visible(move.game .. "/videoRecordDispalyNode") end, 5, "the camera's picture")
waitUntil(function() return visible("GameShowScene/Paused/Resume") end, 5, "the game held")
tap "GameShowScene/Paused/Resume"
wait(4) -- the count-down

step "no piano: the screen keys, and the piece starts again"
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")
move.points(0, 3)

step "each note waits for its key"
move.reach(1, 20, 12)
wait(0.3)
tap(move.key.D4)
wait(0.5)
expectText(move.score, "0")
looks.check "move-picture-follow-mid"
screenshot "move-picture-follow-mid.png"
move.follow(tune, 1, #tune, true, 1) -- Do had its wrong key first: it earns nothing

step "the strip runs out: one report and the card"
local sent = endings.check(82, "won")
expect(sent:find('"completed_status":"0","game_id":"82","index":"0","level_id":"1","raw":"","score":"60"', 1, true),
       "the run's points, posted once: " .. sent)
local videos = 0
for _, f in ipairs(dataFiles("VideoRecord")) do if f:sub(-4) == ".mp4" then videos = videos + 1 end end
expect(videos == 1, "one take of the run, not " .. videos)
wait(2)
looks.check "move-picture-follow-result"
screenshot "move-picture-follow-result.png"
