-- Lolo's bells: Lolo plays a measure behind the curtain, and when the curtain has gone the child rings the measure
-- back, one bell (or key) a note.
local looks = require "steps.looks"
local mascot = {}

mascot.game = "GameShowScene/Host/PlayBellSpiritLolo(Clone)/BG/"
mascot.curtain = mascot.game .. "Image_Mask"
-- "Twinkle, twinkle", five measures, by the bell of each note.
mascot.twinkle = { { 1, 1, 5, 5 }, { 6, 6, 5 }, { 4, 4, 3, 3 }, { 2, 2, 1 }, { 5, 5, 4, 4 } }

local function curtainShown()
  local r = find(mascot.curtain).rect
  return r ~= nil and r[2] + r[4] > 0 and r[2] < screenSize()[2]
end

--- Holds the screen to the look rules, then takes its picture.
function mascot.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

--- Opens a card and waits through the count of three; gives nothing.
function mascot.open(card, shot)
  openCard("games", card)
  waitUntil(function() return exists(mascot.curtain) end, 30, "the game")
  waitUntil(function() return visible("GameShowScene/Host/PlayBellSpiritLolo(Clone)/CountDownPanel(Clone)/centerBg") end,
            30, "the count of three")
  mascot.shot(shot .. "-start")
end

--- Waits for Lolo to play a measure behind the curtain and for the curtain to go: the child's turn.
function mascot.turn(shot)
  local heard = soundEnds("youturn.mp3")
  waitUntil(curtainShown, 30, "Lolo playing behind the curtain")
  if shot then
    wait(1)
    mascot.shot(shot)
  end
  -- "Your turn!" ends the demonstration; then the curtain goes.
  waitUntil(function() return soundEnds("youturn.mp3") > heard end, 30, "your turn")
  waitUntil(function() return not curtainShown() end, 10, "the child's turn")
  wait(0.2)
end

--- Rings the bells of a measure, one after the other.
function mascot.ring(degrees)
  for _, d in ipairs(degrees) do
    tap(mascot.game .. "Item_Clocks/" .. d)
    wait(0.4)
  end
end

--- Lets a turn go by without a tap: the prompt, a second hearing, the tip and at last the give-up; `shot`, when
--- given, is taken while the tip shows (once the give-up is heard, the bells are already sliding away).
function mascot.giveUp(shot)
  local before = soundEnds("comeon.mp3")
  waitUntil(function() return visible(mascot.game .. "Item_Clocks/1/tip") or visible(mascot.game .. "Item_Clocks/2/tip")
      or visible(mascot.game .. "Item_Clocks/3/tip") or visible(mascot.game .. "Item_Clocks/4/tip")
      or visible(mascot.game .. "Item_Clocks/5/tip") or visible(mascot.game .. "Item_Clocks/6/tip") end,
    40, "the tip over the bell to ring")
  if shot then mascot.shot(shot) end
  waitUntil(function() return soundEnds("comeon.mp3") > before end, 30, "the give-up")
end

--- The record of the game that reached the server, once, holds exactly these fields: passed (status "0") or not
--- ("1"); the points shown are not reported.
function mascot.sent(game, status)
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report of the game")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the game, not " .. #sent)
  local fields = '"fields":{"completed_status":"' .. status .. '","game_id":"' .. game
      .. '","index":"1","level_id":"1","raw":"","score":"0"}'
  expect(sent[1]:find(fields, 1, true) ~= nil, "the record " .. fields .. ", not " .. sent[1])
  return sent[1]
end

--- The end card, once it shows, says what the child rang.
function mascot.endCard(words)
  local content = "GameShowScene/GameOverPanel/Card/Content"
  waitUntil(content, 10, "the end card")
  expect((text(content) or ""):find(words, 1, true) ~= nil, "the end card says " .. words .. ": " .. tostring(text(content)))
end

return mascot
