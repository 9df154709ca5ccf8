-- The rhythm-instrument trains: the score scrolls to the judge line, and the child taps the meadow as each
-- instrument reaches it, or too late.
local looks = require "steps.looks"
local rt = {}

rt.game = "GameShowScene/Host/GRhythm_RhythmInstrumentGamePrefab(Clone)/"
-- The judge line on the screen, in design units from the left; a beat's window stays open while the score scrolls
-- 116 units past it.
rt.judgeX = 240
local lateBy = 150
local tapAt = { 667, 560 }

--- Every instrument on the score shows whole at its top: the score's view cuts its ends, not what rides on the beats.
function rt.instrumentsWhole()
  for _, p in ipairs(measured().pictures) do
    if p.path:find("/InstrumentBeat", 1, true) then
      local drawn = find(p.path).rect
      local top, shownTop = drawn[2] + drawn[4], p.shown[2] + p.shown[4]
      expect(shownTop >= top - 1, p.path .. " is cut at its top: it shows up to " .. shownTop .. " of " .. top)
    end
  end
end

function rt.shot(name)
  rt.instrumentsWhole()
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens a card and waits for its first instrument on the score.
function rt.open(card, firstBeat)
  openCard("games", card)
  waitUntil(function() return exists("InstrumentBeat" .. firstBeat) end, 30, "the instruments on the score")
  -- The notes under the instruments sit on their staff, not on bare paper.
  expect(visible(rt.game .. "mnPractice/mnLayer/content/track-0/stringContentNode"), "the staff under the notes")
end

local function leftOf(beat)
  local node = exists(beat) and find(beat)
  return node and node.rect and node.rect[1]
end

--- Taps as the beat's instrument reaches the judge line (on time), or once the window has closed (late).
function rt.tap(beat, late)
  local name = "InstrumentBeat" .. beat
  local goal = late and rt.judgeX - lateBy or rt.judgeX + 4
  waitUntil(function()
    local x = leftOf(name)
    return x and x <= goal
  end, 30, name .. (late and " well past the line" or " at the line"))
  tap(tapAt)
end

--- Plays a row of beats: those in `onTime` on time, the others late.
function rt.play(beats, onTime)
  local right = {}
  for _, b in ipairs(onTime) do right[b] = true end
  for _, b in ipairs(beats) do rt.tap(b, not right[b]) end
end

--- The run's record reached the server once, as the game show host posts it.
function rt.sent(game, status, score, rate)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 60, "the report of the run")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report, not " .. #sent)
  local fields = '"fields":{"completed_status":"' .. status .. '","game_id":"' .. game .. '","index":"1","level_id":"1",'
      .. '"raw":"{\\"replayTimes\\":0,\\"playTimes\\":1,\\"correctRate\\":' .. rate .. '}","score":"' .. score .. '"}'
  expect(sent[1]:find(fields, 1, true), "the record " .. fields .. ", not " .. sent[1])
end

function rt.endCard(words)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 15, "the end card")
  expect((text(content) or ""):find(words, 1, true) ~= nil, "the end card says " .. words .. ": " .. tostring(text(content)))
end

return rt
