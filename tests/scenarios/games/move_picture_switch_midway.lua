-- The picture strip practice (type 84): the child switches to the screen keys while the piano's note of beat 2 is
-- still being listened to. The strip starts the piece again once the tip has said so; the verdict on the note asked
-- before the switch counts for nothing, and its sad sound does not cut the tip off, which would leave the strip
-- standing for good.
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "the follow part and a slow run, on the piano"
openCard("games", "move-picture")
waitUntil(function() return visible(move.mask) and not visible(move.video) end, 80, "the follow part")
move.follow(tune, 1, 7)
move.playAlong(tune)
move.points(70, 8, "every slow note right")

step "the whole piece: the keys chosen as beat 2 is listened for"
-- Just past the cursor: the note has been asked for.
move.reach(2, 30, -3)
local wrongBefore = traced("answer", "wrong")
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")

step "the piece starts again on the keys, with nothing held against it"
move.reach(1, 30, 12)
expect(traced("answer", "wrong") == wrongBefore, "no verdict on a note asked before the switch")
expect(text(move.score) == "0", "the piece starts at 0 points: " .. tostring(text(move.score)))
for i, note in ipairs(tune) do
  move.reach(i, 30)
  tap(move.key[note])
end
move.points(70, 8, "every note of the piece on the keys")
