-- The instrument trains: cards wait in a row above the train, and the child drags them onto its windows.
local looks = require "steps.looks"
local trains = {}

trains.game = "GameShowScene/Host/InstrumentClassifyPre(Clone)/"
trains.challenge = "Canvas/HomeWorkContainer/InstrumentClassifyPre(Clone)/"
trains.row = trains.game .. "Train/CompartmentGroup"

--- Holds the screen to the look rules, then takes its picture.
function trains.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- The picture of the card that shows an instrument now, found by its picture's name (the cards are shuffled).
function trains.card(game, instrument)
  local cards = find(game .. "InstrumentGroups")
  if not cards then return nil end
  for _, name in ipairs(cards.childNames) do
    local picture = game .. "InstrumentGroups/" .. name .. "/Picture"
    local seen = exists(picture) and find(picture)
    if seen and seen.active and (seen.sprite or ""):find(instrument, 1, true) then return picture end
  end
  return nil
end

--- Waits for a group of cards, every one with its picture.
function trains.dealt(game, instruments)
  for _, instrument in ipairs(instruments) do
    waitUntil(function()
      local card = trains.card(game, instrument)
      return card and drawn(card)
    end, 20, "the " .. instrument .. " card")
  end
end

--- Drags an instrument onto the train's windows.
function trains.board(game, instrument)
  local card = trains.card(game, instrument)
  expect(card ~= nil, "a card shows the " .. instrument)
  local r = find(game .. "Train/CompartmentGroup").rect
  drag(card, { r[1] + r[3] / 2, r[2] + r[4] / 2 }, 0.6)
  wait(0.3)
  return card
end

--- The windows that hold a picture now.
function trains.filled(row)
  local count = 0
  for _, slot in ipairs(find(row or trains.row).childNames) do
    if drawn((row or trains.row) .. "/" .. slot .. "/Picture") then count = count + 1 end
  end
  return count
end

--- The end card says what the child did.
function trains.endCard(words)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 15, "the end card")
  expect((text(content) or ""):find(words, 1, true) ~= nil, "the end card says " .. words .. ": " .. tostring(text(content)))
end

return trains
