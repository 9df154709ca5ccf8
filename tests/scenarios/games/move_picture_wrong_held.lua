-- The picture strip practice (type 84) in its follow part, a wrong note held: the strip waits at the first note, C,
-- and the child plays D for two seconds. That is one wrong try, shown and sounded once, not one for every reading the
-- microphone gives while it lasts.
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "to the follow part"
openCard("games", "move-picture")
waitUntil(move.video, 20, "the video")
waitUntil(function() return visible(move.mask) and not visible(move.video) end, 90, "the follow part")
move.points(0, 10, "a new part starts at 0")
move.reach(1, 30, 12)
wait(0.3)

step "D held two seconds at the first note"
local before = #trace("answer")
play "D4:2"
wait(1)
local wrong = 0
for i = before + 1, #trace("answer") do
  local a = trace("answer")[i]
  if a.name == "wrong" then wrong = wrong + 1 end
end
log(("HELD     move picture: %d wrong tries judged for one note held"):format(wrong))
expect(wrong == 1, "one wrong note held is one wrong try, not " .. wrong)
