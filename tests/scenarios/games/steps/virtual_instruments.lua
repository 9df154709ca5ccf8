-- The virtual instruments (type 24): a 3D instrument on a stage, played by touching its parts until the clock runs
-- out; the end card says what the child played.
local looks = require "steps.looks"
local endings = require "steps.endings"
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

--- Ends a run the child played: its one record and a card that says how long the tune was played (`seconds`, where
--- the run's holds add up to whole seconds).
function v.endHeld(name, game, seconds)
  v.sent(game)
  v.endCard(seconds and ("你演奏了" .. seconds .. "秒！") or "你演奏了%d+秒！")
  endings.check(24, "won", { words = "你演奏了" })
  wait(2)
  v.shot(name .. "-result")
end

--- Ends a run the child played note by note: its one record and a card that counts the notes.
function v.endNotes(name, game, notes)
  v.sent(game)
  v.endCard("你弹了" .. notes .. "个音！")
  endings.check(24, "won")
  wait(2)
  v.shot(name .. "-result")
end

--- A hold-to-play instrument whose parts all glow: opens it, holds one part (the tune plays and `dark` stops glowing,
--- `still` glows on), lets go and holds `second`, and ends the run. Parts are named by `part(i)`.
function v.holdParts(o)
  local name = "virtual-" .. o.card
  step("open the " .. o.card)
  v.open(name, o.model, o.part(1))
  for i = 1, o.count do expect(v.lit(o.model, o.part(i)), "part " .. i .. " glows") end
  v.shot(name .. "-start")

  step "hold a part, let go, hold another"
  hold(v.part(o.model, o.part(o.first)), 2)
  expect(not v.lit(o.model, o.part(o.dark)), "part " .. o.dark .. " stops glowing once the tune has played")
  if o.still then expect(v.lit(o.model, o.part(o.still)), "part " .. o.still .. " glows on") end
  wait(0.5)
  hold(v.part(o.model, o.part(o.second)), 2)
  v.shot(name .. "-mid")

  step "the clock runs out"
  -- Two holds of 2 s: the card says 4 seconds, not a second less for the rounding of the frames' times.
  v.endHeld(name, "instruments-24-" .. o.card, 4)
end

--- A note instrument: opens it, strikes each of `parts` (the last held a moment) and ends the run on the notes played.
function v.strikeParts(card, model, parts)
  local name = "virtual-" .. card
  step("open the " .. card)
  v.open(name, model, parts[1])
  v.shot(name .. "-start")

  step "strike each part"
  for i, path in ipairs(parts) do
    if i < #parts then
      tap(v.part(model, path))
      wait(0.4)
    else
      hold(v.part(model, path), 0.5)
    end
  end
  v.shot(name .. "-mid")

  step "the clock runs out"
  v.endNotes(name, "instruments-24-" .. card, #parts)
end

-- How far the stage reaches either side of its middle at the height where the instruments stand, as its picture
-- shows it (the disc is seen from the front, so only its box's middle can be measured).
local STAGE_REACH = 320

--- The instrument stays on its stage: every part, as drawn now, lies within the stage's breadth either side of its
--- middle, so that a part drawn out to one side does not run off the stage's edge.
function v.expectOnStage(model, when)
  local lo, hi, stage = math.huge, -math.huge, nil
  for _, s in ipairs(measured().sprites) do
    if s.path:find(model .. "(Clone)/", 1, true) then
      lo, hi = math.min(lo, s.shown[1]), math.max(hi, s.shown[1] + s.shown[3])
    elseif s.path:sub(-#"/Stage") == "/Stage" then
      stage = s.shown
    end
  end
  expect(stage and lo < hi, "the stage and the " .. model .. " are drawn")
  local middle = stage[1] + stage[3] / 2
  expect(lo >= middle - STAGE_REACH and hi <= middle + STAGE_REACH,
         ("the %s stays on the stage %s: from %.0f to %.0f, the stage from %.0f to %.0f"):format(
           model, when, lo, hi, middle - STAGE_REACH, middle + STAGE_REACH))
end

--- An instrument played by drawing one part (a bow, a slide): it glows until first held; holding it plays the tune,
--- drawing it by `by` and back moves it while the tune goes on; the clock ends the run.
function v.drawPart(card, model, path, by)
  local name = "virtual-" .. card
  step("open the " .. card)
  v.open(name, model, path)
  expect(v.lit(model, path), "the " .. path .. " glows: it is what to touch")
  v.shot(name .. "-start")

  step "hold it, let go, draw it and back"
  hold(v.part(model, path), 2)
  expect(not v.lit(model, path), "it stops glowing once it is played")
  wait(0.5)
  drag(v.part(model, path), { by = by }, 1.5)
  v.expectOnStage(model, "with the " .. path .. " drawn")
  v.shot(name .. "-mid")
  drag(v.part(model, path), { by = { -by[1], -by[2] } }, 1.5)
  v.expectOnStage(model, "with the " .. path .. " drawn back")

  step "the clock runs out"
  v.endHeld(name, "instruments-24-" .. card)
end

return v
