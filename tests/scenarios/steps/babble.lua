-- A child babbling: every note of the octave from C4 in a jumbled order (seven steps of the circle of fifths apart),
-- a tenth of a second each, an octave up every other round, without a pause. It meets each note a game asks for a
-- moment and holds none.
local endings = require "steps.endings"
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

-- Babbles until the run posts its result, then holds the end card to a run that played nothing: lost, no star, no
-- `what` taken, no points posted; the card is pictured as `shot`.
function babble.playsNothing(what, shot)
  local function posted() return #requests("mini/upload_data/") > 0 end
  babble.singUntil(posted, 300)
  step "the end card: lost, nothing earned"
  waitUntil(posted, 30, "the end of the run")
  local shown = endings.read()
  expect(not shown.won, "babbling plays no " .. what .. ": " .. shown.words)
  expect(shown.stars == 0, "no star for it: " .. shown.stars)
  expect(traced("answer", "right") == 0, "no " .. what .. " taken: " .. traced("answer", "right"))
  local sent = requests("mini/upload_data/")[1]
  expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
  screenshot(shot)
end

return babble
