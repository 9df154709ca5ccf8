-- Drum-kit practice from the practice shelf: without a kit play is refused; with a kit plugged in through the host,
-- every beat struck in time earns the top grade and a faster tempo, a run without a hit a slower one, and nothing
-- is posted or uploaded.
local looks = require "steps.looks"
local scene = "JazzDrumScene"
local HH, BD, SD, CR, T1, T2, T3 = 42, 36, 38, 55, 50, 48, 45
local groove = { { HH, BD }, { HH }, { HH, SD }, { HH }, { HH, BD }, { HH }, { HH, SD }, { HH } }
local beats = {}
for bar = 1, 7 do
  for i, pads in ipairs(groove) do beats[#beats + 1] = (bar == 1 and i == 1) and { CR, BD } or pads end
end
for _, pads in ipairs({ { T1 }, { T1 }, { T2 }, { T2 }, { T3 }, { T3 }, { CR, BD } }) do beats[#beats + 1] = pads end

local function strike(note)
  hostSend(scene, "OnMidiNoteOn", ('{"deviceName":"Pad Kit","command":144,"channel":9,"note":%d,"velocity":100}'):format(note))
end

local sheet = scene .. "/sheet/layer/VerticalLayer/scrollViewNode"
local function contentTop() return find(sheet .. "/contentNode").rect[2] end

-- No line straddles the top edge of the sheet: each is wholly above it (scrolled away) or starts at or below it.
local function noLineCutAtTheTop()
  local view = find(sheet).rect
  local top = view[2] + view[4]
  for i = 0, 40 do
    local line = find(sheet .. "/contentNode/lineNode-" .. i)
    if line and line.visible then
      local bottom, lineTop = line.rect[2], line.rect[2] + line.rect[4]
      expect(bottom >= top - 1 or lineTop <= top + 1,
             ("line %d is cut by the top of the sheet (%.0f..%.0f against %.0f)"):format(i, bottom, lineTop, top))
    end
  end
end

-- Nor at the foot: a line the sheet would cut waits hidden until it fits whole.
local function noLineCutAtTheFoot()
  local view = find(sheet).rect
  for i = 0, 40 do
    local line = find(sheet .. "/contentNode/lineNode-" .. i)
    if line and line.visible then
      expect(line.rect[2] >= view[2] - 1,
             ("line %d is cut by the foot of the sheet (%.0f against %.0f)"):format(i, line.rect[2], view[2]))
    end
  end
end

local function countInThenPlay()
  tap(scene .. "/topBar/playButton")
  waitUntil(function() return visible(scene .. "/countdown") end, 2, "the count-in")
  waitUntil(function() return not visible(scene .. "/countdown") end, 6, "the end of the count-in")
end

step "open the drum practice"
openCard("practice", "jazzdrum")
waitUntil(function() return find(scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/lineNode-0") end, 15,
          "the drum score")
looks.check "jazz-drum-start"
screenshot "jazz-drum-start.png"

step "without a kit nothing starts"
tap(scene .. "/topBar/playButton")
waitUntil(function() return #toasts("请先连接OTG设备") > 0 end, 3, "the request to plug in a kit")
wait(1)
expect(not visible(scene .. "/countdown"), "no count-in without a kit")
expectText(scene .. "/topBar/playButton/label", "开始")

step "a kit plugged in through the host"
hostSend(scene, "OnMidiOutputDeviceAttached", "Pad Kit")
waitUntil(function() return #toasts("已插入") > 0 end, 3, "the notice of the kit")
expectText(scene .. "/speedPanel/tempo", "60")

step "every beat struck in time"
countInThenPlay()
-- After the lead-in measure (four beats at 60), a pad every eighth, kept to the clock rather than summed waits.
local start = now() + 4
local firstTop, movedAt = contentTop(), nil
for i, pads in ipairs(beats) do
  local at = start + 0.5 * (i - 1)
  waitUntil(function() return now() >= at - 0.02 end, 5, "beat " .. i)
  for _, note in ipairs(pads) do strike(note) end
  if i == 20 then
    looks.check "jazz-drum-mid"
    screenshot "jazz-drum-mid.png"
  end
  -- A beat after play moves on to the second line the scroll has settled.
  if movedAt and i == movedAt + 1 then
    noLineCutAtTheFoot()
    screenshot "jazz-drum-second-line.png"
    noLineCutAtTheTop()
  end
  if not movedAt and math.abs(contentTop() - firstTop) > 1 then movedAt = i end
end
expect(movedAt ~= nil, "play moved on to the second line")
wait(0.4)
noLineCutAtTheTop()
waitUntil(function() return visible(scene .. "/resultPanel/content") end, 10, "the result of the run")
expectText(scene .. "/resultPanel/content/scoreText", "S")
local badge = find(scene .. "/resultPanel/content/badge").sprite or ""
expect(badge:find("grade_badge$") ~= nil, "a top grade wears the rosette: " .. badge)
looks.check "jazz-drum-result"
screenshot "jazz-drum-result.png"
expectText(scene .. "/speedPanel/tempo", "70")

step "a run without a hit slows the tempo down again"
tap(scene .. "/resultPanel/content/replay")
countInThenPlay()
waitUntil(function() return visible(scene .. "/resultPanel/content") end, 60, "the result of the silent run")
expectText(scene .. "/resultPanel/content/scoreText", "D")
badge = find(scene .. "/resultPanel/content/badge").sprite or ""
expect(badge:find("grade_badge_try", 1, true) ~= nil, "a run without a hit wears no rosette: " .. badge)
wait(1)
looks.check "jazz-drum-silent"
screenshot "jazz-drum-silent.png"
expectText(scene .. "/speedPanel/tempo", "60")

step "the drum practice posts and uploads nothing"
expect(#requests("play_score") == 0, "no score was posted")
expect(hostCalls("uploadVideo") == 0, "no recording was uploaded")
