-- The picture strip on its own (the scene "MovePicturePlayGameScene") from the practice shelf: paused at first with
-- the song's title, played on a heard piano in time with every picture, its own result panel with five stars in
-- every row and the points, the take heard back, the strip looked through on the hear-back page; nothing is sent.
local looks = require "steps.looks"
local move = require("steps.move_picture").at("Canvas/MovePicturePlayGamePractice")
local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }
local stars = move.result .. "/Stars"

step "the scene opens paused, with the title"
openCard("practice", "whole-song-strip")
waitUntil("Canvas/PlayToggle", 20, "the scene")
wait(1)
expectText("Canvas/TopBar/Title", "一闪一闪亮晶晶")
expect(visible("Canvas/Back"), "the scene can be left")
looks.check "move-picture-scene-start"
screenshot "move-picture-scene-start.png"

step "play: the pictures run and the piano is heard"
tap "Canvas/PlayToggle"
waitUntil(function() return not visible("Canvas/TopBar") end, 3, "the top bar put away")
move.playAlong({ tune[1], tune[2], tune[3] })
looks.check "move-picture-scene-mid"
screenshot "move-picture-scene-mid.png"
move.playAlong({ tune[4], tune[5], tune[6], tune[7] }, 4)

step "the result panel: every beat right"
waitUntil(function() return visible(move.result) end, 20, "the result panel")
expectText(move.result .. "/Score", "70")
for _, row in ipairs({ "Stars", "RhythmStars", "PitchStars", "CompleteStars" }) do
  local lit = find(move.result .. "/" .. row .. "/star5")
  expect(lit and lit.sprite and lit.sprite == "game_kit/art/star_on", row .. " all lit")
end
expect(not visible("Canvas/PlayToggle"), "the play button waits for play again")
looks.check "move-picture-scene-result"
screenshot "move-picture-scene-result.png"

step "the hear-back page: the strip, every picture as it was played"
tap(move.result .. "/Look")
waitUntil(function() return visible(move.layer .. "/PlayBackHearPanel") end, 3, "the hear-back page")
waitUntil(function() return exists(move.layer .. "/PlayBackHearPanel/ContentNode/BeatContentNode/ccNode-1") end, 3,
          "the strip on the page")
looks.check "move-picture-scene-look"
screenshot "move-picture-scene-look.png"
tap(move.layer .. "/PlayBackHearPanel/Back")
waitUntil(function() return visible(move.result) end, 3, "the result panel again")

step "the take is heard back, and nothing was sent"
local before = #trace("sound")
tap(move.result .. "/Hear")
wait(1)
local heard = false
for _, e in ipairs(trace("sound")) do if e.name:find(".mp3", 1, true) and e.name:find("AudioRecord", 1, true) then heard = true end end
expect(heard, "the recording plays (" .. (#trace("sound") - before) .. " sounds)")
expect(#requests("upload") == 0 and #requests("play_score") == 0 and #requests("score") == 0, "no result request")
