-- Playing a slot machine as a child: spin and stop the reel, listen to the demonstration, and after the count-in tap
-- the clap button each time a picture of the row lights up.
local looks = require "steps.looks"
local slot = {}

function slot.paths(layer, row)
  local game = "GameShowScene/Host/" .. layer .. "(Clone)/"
  return { game = game, machine = game .. "SlotMachine/", row = game .. "SlotMachine/" .. row .. "/" }
end

local function lit(path)
  local n = find(path)
  return n and n.sprite and n.sprite:find("_lit", 1, true) ~= nil
end

--- The picture of a row item: the item itself, or its child "Image".
local function picture(p, name)
  local item = p.row .. name
  if exists(item .. "/Image") then return item .. "/Image" end
  return item
end

--- Whether a sound whose name holds `part` has been played.
local function heard(part)
  for _, s in ipairs(trace("sound")) do
    if (s.name or ""):find(part, 1, true) then return true end
  end
  return false
end

--- A reel left spinning is not left without a word: the voice says the lever stops it.
local function toldToStop()
  waitUntil(function() return heard("stopTip") end, 5, "the voice saying the lever stops the reel")
end

--- Opens the game, waits for its clock to run, spins and stops the reel, at once or (`untilTold`) once the voice
--- has said that the lever stops it; gives the row's pictures that count (every one but the rests) in the order
--- they are played.
function slot.spinAndStop(p, clockStart, restPicture, untilTold)
  waitUntil(p.machine .. "PlayButton", 15, "the machine")
  waitUntil(function() return text(p.machine .. "Times/Text") ~= clockStart end, 15, "the game clock running")
  expect(visible(p.machine .. "Times/Clock"), "the time left is shown with a clock")
  expect(visible(p.machine .. "LeverHint"), "a finger in the empty row points at the lever")
  looks.check(p.shot .. "-start")
  screenshot(p.shot .. "-start.png")
  tap(p.machine .. "PlayButton")
  wait(1.2)
  if untilTold then toldToStop() end
  expect(visible(p.machine .. "LeverHint"), "while the reel spins, the finger points at the lever that stops it")
  looks.check(p.shot .. "-spinning")
  screenshot(p.shot .. "-spinning.png")
  tap(p.machine .. "PlayButton")
  waitUntil(function() return (find(p.machine .. p.rowName) or { children = 0 }).children > 0 end, 3, "the pattern")
  waitUntil(function() return not visible(p.machine .. "LeverHint") end, 0.5, "the finger gone from the filled row")
  -- However many pictures the pattern has, the row stays on the machine's lower panel.
  local row = find(p.machine .. p.rowName).rect
  for _, name in ipairs(find(p.machine .. p.rowName).childNames) do
    local r = find(p.row .. name).rect
    expect(r[1] >= row[1] - 0.5 and r[1] + r[3] <= row[1] + row[3] + 0.5,
           ("%s (%.0f..%.0f) lies on the machine's panel (%.0f..%.0f)"):format(name, r[1], r[1] + r[3], row[1],
                                                                              row[1] + row[3]))
  end
  local counted = {}
  for _, name in ipairs(find(p.machine .. p.rowName).childNames) do
    local n = find(picture(p, name))
    if n and n.sprite and not n.sprite:find(restPicture, 1, true) then counted[#counted + 1] = name end
  end
  -- The reel stops on any of the machine's patterns: what there is to collect is read off the row.
  expect(#counted >= 4, "at least four pictures to collect, not " .. #counted)
  return counted
end

--- Waits out the demonstration: every picture lights in turn, then all rest again.
function slot.listen(p, counted)
  local last = picture(p, counted[#counted])
  waitUntil(function() return lit(last) end, 10, "the demonstration reaching its end")
  waitUntil(function() return not lit(last) end, 5, "the end of the demonstration")
end

--- Taps the lever and the clap button in time with the count-in: the round goes on as if they were not tapped.
function slot.tapThroughCountIn(p)
  waitUntil(function() return heard("CountDown/tick") end, 10, "the count-in")
  tap(p.machine .. "PlayButton")
  wait(0.5)
  tap(p.machine .. "TouchImg")
  expect(find(p.machine .. p.rowName).children > 0, "the round's pictures are still on the machine")
  expect(not heard("stopTip") and not (find(p.machine .. "bg1/Image") or {}).active,
         "the lever did not spin the reel again")
end

--- Taps along with the first `taps` pictures of the user run.
function slot.tapAlong(p, counted, taps)
  for i, name in ipairs(counted) do
    waitUntil(function() return lit(picture(p, name)) end, 20, "picture " .. i .. " lighting up")
    if i <= taps then tap(p.machine .. "TouchImg") end
    if i == 2 then
      looks.check(p.shot .. "-tapping")
      screenshot(p.shot .. "-tapping.png")
    end
  end
end

--- Spins and stops the reel of the machine opened from `card`, then taps the clap button ten times a second, never
--- listening, until the end card: the round must end lost, with no number above one picture's points and not posted
--- as passed. `what` names the pictures in the log ("fruits").
function slot.tapBlind(p, card, clockStart, restPicture, what)
  local blind = require "steps.blind"
  step "spin and stop the reel"
  openCard("games", card)
  slot.spinAndStop(p, clockStart, restPicture)

  step "tap the clap button ten times a second"
  local taps = blind.tapUntilCard(blind.points({ p.machine .. "TouchImg" }), 0.1, 120)
  expect(taps > 50, "tapped on and on: " .. taps)
  screenshot(p.shot .. ".png")

  step "the round is lost"
  local _, sent = blind.expectNoPraise(what .. " tapped blind", 100)
  expect(sent and not sent:find('"completed_status":"0"', 1, true), "posted not passed: " .. tostring(sent))
end

return slot
