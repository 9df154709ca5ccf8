-- The rhythm-instrument identification game: the score scrolls to the tree on the judge line, and the child shakes
-- the bells into the microphone as each instrument reaches it, or lets it pass.
local looks = require "steps.looks"
local identify = {}

identify.game = "GameShowScene/Host/GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/"
-- The judge line on the screen, in design units from the left.
identify.judgeX = 517
-- A bell's shake as the microphone hears it: short and bright.
identify.shake = "E6:0.12"
-- The microphone hears the shake a moment after the picture, as a speaker's sound lags it.
identify.lag = 0.04

function identify.at(game) identify.game = game end

function identify.shot(name)
  require("steps.rhythm_train").instrumentsWhole()
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens the little band's card as filmed homework: the game asks whether to film (screenshot `askShot`), the child
--- agrees, the camera's picture shows and the instruments come onto the score.
function identify.filmedBand(askShot)
  local homework = require "steps.homework"
  identify.at("HomeWorkScene/HomeWorkContainer/GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/")
  step "the game asks whether to film; the child agrees"
  openCard("games", "instrument-band")
  local begin = homework.question(40, askShot)
  homework.questionSpoken(begin)
  tap(begin)
  waitUntil(function() return visible(identify.game .. "CameraPanel/RawImage") end, 5, "the camera's picture")
  waitUntil(function() return exists("InstrumentBeat4") end, 30, "the instruments on the score")
  return identify.game
end

--- Opens a card and waits for its first instrument on the score.
function identify.open(card, firstBeat)
  openCard("games", card)
  waitUntil(function() return exists("InstrumentBeat" .. firstBeat) end, 40, "the instruments on the score")
  -- The notes under the instruments sit on their staff, not on bare paper.
  expect(visible(identify.game .. "BG/mnPractice/mnLayer/content/track-0/stringContentNode"), "the staff under the notes")
end

local function leftOf(beat)
  local node = exists(beat) and find(beat)
  return node and node.rect and node.rect[1]
end

--- Waits until beat `n` reaches the judge line.
function identify.reach(n)
  local name = "InstrumentBeat" .. n
  waitUntil(function()
    local x = leftOf(name)
    return x and x <= identify.judgeX + 1
  end, 30, name .. " at the line")
  return name
end

--- Shakes the bells as each beat of `shaken` reaches the line; lets the others of `beats` pass unplayed. Gives, for
--- each shake, the app seconds from the shake to the tree's verdict.
function identify.play(beats, shaken)
  local chosen, delays = {}, {}
  for _, b in ipairs(shaken) do chosen[b] = true end
  for _, b in ipairs(beats) do
    local name = identify.reach(b)
    if chosen[b] then
      wait(identify.lag)
      local at = now()
      play(identify.shake)
      waitUntil(function() return not visible(name) end, 3, "the tree's verdict on " .. name)
      delays[#delays + 1] = now() - at
    end
  end
  return delays
end

--- The run's record reached the server once, as the game-show host posts it.
function identify.sent(game, rate)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 60, "the report of the run")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report, not " .. #sent)
  local fields = '"fields":{"completed_status":"0","game_id":"' .. game .. '","index":"1","level_id":"1",'
      .. '"raw":"{\\"replayTimes\\":0,\\"playTimes\\":1,\\"correctRate\\":' .. rate .. '}","score":"0"}'
  expect(sent[1]:find(fields, 1, true), "the record " .. fields .. ", not " .. sent[1])
end

function identify.endCard(words)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 20, "the end card")
  expect((text(content) or ""):find(words, 1, true) ~= nil, "the end card says " .. words .. ": " .. tostring(text(content)))
end

return identify
