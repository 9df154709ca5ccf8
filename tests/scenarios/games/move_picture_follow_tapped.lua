-- Watch and follow (type 82) on the screen keys, tapped without looking: a key every 0.4 s, in a fixed shuffled
-- order over the keys in view, until the strip runs out. Each note waits for its key, so a note is found in the end
-- by chance; found after wrong keys, it earns nothing, and the run ends lost.
local endings = require "steps.endings"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local order = { "F4", "D4", "A4", "E4", "C4", "G4", "D4", "F4", "A4", "E4", "G4", "C4" }

step "the keys, then tapping without looking"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
move.reach(1, 20, 12)
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")
move.reach(1, 20, 12)
local i = 0
while #requests("mini/upload_data/") == 0 and i < 400 do
  i = i + 1
  local key = move.key[order[(i - 1) % #order + 1]]
  if not visible(key) then break end
  tap(key)
  wait(0.4)
end

step "the strip runs out: lost, though notes were found"
local card = endings.read()
expect(not card.won, "tapping at random does not pass")
expect(card.stars <= 1, "at most a star for luck: " .. card.stars)
expect(tonumber(card.score or "0") < 40, "the points are only the notes hit at once by luck: " .. tostring(card.score))
screenshot "move-picture-tapped-result.png"
wait(3)
expect(#requests("mini/upload_data/") == 1, "one result posted")
