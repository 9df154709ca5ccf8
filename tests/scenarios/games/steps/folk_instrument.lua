-- The folk-instrument game: the instrument turns once onto the stage, then the child plays it by moving its piece
-- (the erhu's bow, a hand on the strings); the music sounds only while the finger is on it, and the clock ends the run.
local looks = require "steps.looks"
local folk = {}

folk.game = "GameShowScene/Host/PanelAnalogInstrument(Clone)/Background/"
folk.clock = folk.game .. "PanelWidget/PanelCountDown/TextCountDown"
function folk.picture(name) return folk.game .. "GameArea/Instrument_" .. name .. "/Picture" end
function folk.piece(name) return folk.picture(name) .. "/Piece" end

--- Holds the screen to the look rules, then takes its picture.
function folk.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens a card and waits for the clock to run and the instrument to stand still, its playing part shown.
function folk.open(card, name, clock)
  openCard("games", card)
  waitUntil(folk.picture(name), 30, "the instrument")
  waitUntil(function() return text(folk.clock) == clock end, 10, "the clock at " .. clock)
  waitUntil(function() return text(folk.clock) ~= clock end, 20, "the clock running")
  -- Its playing part comes once the opening turn is over.
  waitUntil(folk.piece(name), 10, "the instrument's playing part")
end

--- Plays: the piece moved to and fro, `strokes` times, each `seconds` long.
function folk.play(name, strokes, seconds, by)
  for i = 1, strokes do
    local dx = (i % 2 == 1) and by[1] or -by[1]
    local dy = (i % 2 == 1) and by[2] or -by[2]
    drag(folk.piece(name), { by = { dx, dy } }, seconds)
  end
end

--- The record of the run that reached the server, once: nothing is scored.
function folk.sent(game)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 60, "the report of the run")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the run, not " .. #sent)
  local fields = '"fields":{"completed_status":"0","game_id":"' .. game
      .. '","index":"1","level_id":"1","raw":"{\\"status\\":0}","score":"0"}'
  expect(sent[1]:find(fields, 1, true) ~= nil, "the record " .. fields .. ", not " .. sent[1])
end

--- The end card says how long the child played.
function folk.endCard(pattern)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 10, "the end card")
  expect((text(content) or ""):find(pattern) ~= nil, "the end card says " .. pattern .. ": " .. tostring(text(content)))
end

return folk
