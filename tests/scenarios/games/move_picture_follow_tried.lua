-- Watch and follow (type 82) on the screen keys, half of it known and the rest found by trying: the child taps the
-- first four notes of "Twinkle" right at once, and at each of the last three taps three wrong keys before the right
-- one. Half the notes were right at the first try, but nine wrong keys for seven notes is a tune found by trying
-- keys until each fits: the run ends lost, with its first tries' points, and nothing cheers.
local endings = require "steps.endings"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }
local wrongKeys = { "D4", "E4", "F4" }

step "the strip runs, on the screen keys"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
move.reach(1, 20, 12)
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")
move.points(0, 3)

step "the first four notes right at once"
move.follow(tune, 1, 4, true)
move.points(40, 4)

step "three wrong keys before each of the last three notes"
local before = #trace("answer")
for i = 5, #tune do
  move.reach(i, 30, 12)
  wait(0.3)
  for _, key in ipairs(wrongKeys) do
    tap(move.key[key])
    wait(0.5)
  end
  tap(move.key[tune[i]])
  waitUntil(function()
    local d = move.distance(i)
    return d == nil or d < -20
  end, 4, "the strip past note " .. i)
end
local wrong = 0
for i = before + 1, #trace("answer") do
  if trace("answer")[i].name == "wrong" then wrong = wrong + 1 end
end
expect(wrong == 9, "each wrong key is a wrong try: " .. wrong)

step "the strip runs out: lost, with the first tries' points"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "a tune found by trying keys does not pass: " .. shown.words)
expect(shown.stars <= 1, "a star at most: " .. shown.stars)
expect(shown.score == "40", "the points of the four first tries: " .. tostring(shown.score))
screenshot "move-picture-follow-tried.png"
