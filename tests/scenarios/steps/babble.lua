-- A child babbling: every note of the octave from C4 in a jumbled order (seven steps of the circle of fifths apart),
-- a tenth of a second each, an octave up every other round, without a pause. It meets each note a game asks for a
-- moment and holds none.
local babble = {}

local names = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" }

--- Babbles until `done()` holds or `seconds` of app time have passed.
function babble.singUntil(done, seconds)
  local round, deadline = 0, now() + seconds
  while not done() and now() < deadline do
    local notes = {}
    for i = 0, 11 do notes[#notes + 1] = names[(7 * i) % 12 + 1] .. (4 + round % 2) .. ":0.1" end
    sing(table.concat(notes, " "))
    round = round + 1
  end
end

return babble
