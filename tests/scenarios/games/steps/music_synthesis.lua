-- The music-synthesis bands: figures wait on the shelf, the child drags them up onto the stage's slots, taps a slot
-- to send its player back, and the clock ends the run.
local looks = require "steps.looks"
local band = {}

-- Where the slots stand on the screen, in design units from the bottom left: the stage's middle is 40 below the
-- screen's and shrunk to 0.8; a slot "row-column" stands where the game's layout puts it.
local stage = { x = 667, y = 335, scale = 0.8 }
local places = {
  ["1-1"] = { -150, 150 }, ["1-2"] = { 150, 150 },
  ["2-1"] = { -400, 40 }, ["2-2"] = { 0, 10 }, ["2-3"] = { 400, 40 },
  ["3-1"] = { -200, -80 }, ["3-2"] = { 200, -80 },
}
function band.slot(name)
  local p = places[name]
  return { stage.x + p[1] * stage.scale, stage.y + p[2] * stage.scale }
end

function band.game(panel) return "GameShowScene/Host/" .. panel .. "(Clone)/" end
function band.figure(panel, type) return band.game(panel) .. "ScrollPos/AniViewport/Content/" .. type end

--- Holds the screen to the look rules, then takes its picture.
function band.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens a card and waits for its band on the shelf.
function band.open(card, panel, first)
  openCard("games", card)
  waitUntil(band.figure(panel, first), 30, "the figures on the shelf")
  -- The start advert goes and the loops start.
  waitUntil(function() return soundsPlaying() > 0 end, 20, "the band's loops")
  wait(1)
end

--- Drags a figure from the shelf up onto a slot.
function band.drop(panel, type, slot)
  drag(band.figure(panel, type), band.slot(slot), 0.6)
  wait(0.6)
end

--- The stage's slots, and which of them hold a player now (a slot with a player has two children).
function band.players(panel)
  local stagePos = band.game(panel) .. "StagePos"
  return find(stagePos).childNames
end

--- The record of the run that reached the server, once, with the drops of each instrument; the game's own record
--- names the game id and mode the hand-over gave it (none and 0 from the games shelf, unless told).
function band.sent(game, drops, ownId, ownMode)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 120, "the report of the run")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the run, not " .. #sent)
  local counts = {}
  for _, d in ipairs(drops) do
    counts[#counts + 1] = '{\\"type\\":\\"' .. d[1] .. '\\",\\"count\\":' .. d[2] .. '}'
  end
  local raw = '{\\"total_time\\":180,\\"game_type\\":23,\\"game_id\\":\\"' .. (ownId or "") .. '\\",\\"mode\\":'
      .. (ownMode or 0) .. ','
      .. '\\"dragCountArr\\":[' .. table.concat(counts, ",") .. ']}'
  local fields = '"fields":{"completed_status":"0","game_id":"' .. game .. '","index":"1","level_id":"1","raw":"'
      .. raw .. '","score":"0"}'
  expect(sent[1]:find(fields, 1, true) ~= nil, "the record " .. fields .. ", not " .. sent[1])
  return sent[1]
end

--- The end card says what the child did.
function band.endCard(words)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 10, "the end card")
  expect((text(content) or ""):find(words, 1, true) ~= nil, "the end card says " .. words .. ": " .. tostring(text(content)))
end

--- A run in which the child brings nobody up before the clock runs out, played to its card: every drop count is 0
--- and the card does not cheer, it asks for an instrument on the stage.
function band.nobodyUp(card, panel, type)
  local endings = require "steps.endings"
  step("open " .. card .. " and leave the stage as it is")
  openCard("games", card)
  waitUntil(band.game(panel) .. "ScrollPos/AniViewport/Content", 30, "the figures on the shelf")
  wait(10)
  band.shot(card .. "-lost-mid")
  step "the clock runs out with nobody brought up"
  waitUntil(endings.card .. "Content", 200, "the end card")
  band.endCard "这次没有乐器上台"
  endings.check(type, "lost")
  band.shot(card .. "-lost")
end

return band
