-- The virtual instruments (type 24): a 3D instrument on a stage, played by touching its parts until the clock runs
-- out; the end card says what the child played.
local looks = require "steps.looks"
local v = {}

v.game = "GameShowScene/Host/VirtualMusicalGame(Clone)/"
v.clock = v.game .. "CanvasTip/PanelCountDownTimer/Text"
v.world = "VirtualMusical(Clone)/Buffer/"
--- A part of an instrument's model.
function v.part(model, path) return v.world .. model .. "(Clone)/" .. path end
--- Whether a part glows.
function v.lit(model, path) return visible(v.part(model, path) .. "/Outline") end

function v.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens a card and waits for its instrument to turn in and settle and for the clock to run.
function v.open(card, model, probe)
  openCard("games", card)
  waitUntil(v.part(model, probe), 30, "the " .. model)
  waitUntil(function() return text(v.clock) == "30s" end, 15, "the clock at 30s")
  waitUntil(function() return text(v.clock) == "29s" end, 15, "the clock running")
  -- The entrance turn is over four seconds after the model came.
  wait(4)
end

--- The run's one record, as the kind posts it whatever was played.
function v.sent(game)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 60, "the report of the run")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the run, not " .. #sent)
  local fields = '"fields":{"completed_status":"0","game_id":"' .. game
      .. '","index":"1","level_id":"1","raw":"","score":"0"}'
  expect(sent[1]:find(fields, 1, true) ~= nil, "the record " .. fields .. ", not " .. sent[1])
end

--- The end card says what the child played.
function v.endCard(pattern)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 10, "the end card")
  expect((text(content) or ""):find(pattern) ~= nil, "the end card says " .. pattern .. ": " .. tostring(text(content)))
end

return v
