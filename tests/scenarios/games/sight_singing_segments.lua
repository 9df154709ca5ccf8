-- Sight-singing in segments: "小星星" for two hands, in the segments [4, 4] of its score with a pass mark of 60. The
-- child chooses "第1段" ("全段" appears) and stays silent: the replay tip, the 8 s count-down, and the segment again;
-- the third failure says so and moves on to "第2段", which is sung right; then the whole piece is sung.
local s = require "steps.sight_singing"
local looks = require "steps.looks"
local row = s.game .. "PointContentNode/"
local buttons = s.top .. "Buttons/"

local function closed()
  waitUntil(function() return not visible(s.top .. "letter/levelText") end, 15, "the panel closes by itself")
end

step "open the segments card"
openCard("games", "sight-singing-segments")
waitUntil(function() return visible(row .. "Point2") end, 20, "the segment buttons")
expectText(row .. "Point1/Text", "第1段")
expectText(row .. "Point2/Text", "第2段")
expect(not visible(row .. "Point3"), "the whole-piece button waits")
looks.check "sight-singing-segments-start"
screenshot "sight-singing-segments-start.png"

step "choose the first segment"
tap(row .. "Point1")
expect(visible(row .. "Point3"), "the whole-piece button shows")
expectText(row .. "Point3/Text", "全段")
s.countIn("1 2 3 4")
-- A segment's count-in speaks its numbers, the last beat's as "4" whatever the metre.
local spoken = {}
for _, e in ipairs(trace("sound")) do
  local number = (e.name or ""):match("/mp3/number/(%d)%.mp3$")
  if number then spoken[#spoken + 1] = number end
end
expect(table.concat(spoken, " ") == "1 2 3 4", "the count-in speaks 1 2 3 4: " .. table.concat(spoken, " "))
looks.check "sight-singing-segments-first"
screenshot "sight-singing-segments-first.png"

for attempt = 1, 3 do
  step("the first segment, silent, attempt " .. attempt)
  s.result()
  if attempt < 3 then
    waitUntil(function() return soundEnds("replaytip.mp3") == attempt end, 10, "the replay tip")
    expect(visible(buttons .. "ReplayButton/countDownText"), "the count-down stands on the replay button")
    expect(text(buttons .. "ReplayButton/countDownText"):find("s", 1, true), "seconds counted down")
    if attempt == 1 then
    looks.check "sight-singing-segments-failed"
    screenshot "sight-singing-segments-failed.png"
  end
  else
    waitUntil(function() return soundEnds("segmentnotpasstip.mp3") == 1 end, 10, "the not-passed tip")
    expectText(buttons .. "GoNextButton/label", "跳过练习")
  end
  closed()
  s.countIn("1 2 3 4")
end

step "the second segment, sung right"
-- A segment starts at its bar line: its first note reaches the cursor a moment after the count-in.
sing("-:0.35 " .. s.twinkleSecond)
s.result()
local posts = requests("students/play_score/1402")
local rhythm = tonumber(posts[#posts]:match('rhythmRightPercent\\":([%d%.]+)'))
expect(rhythm and rhythm >= 0.8, "sung in time: " .. tostring(rhythm) .. " " .. posts[#posts])
looks.check "sight-singing-segments-passed"
screenshot "sight-singing-segments-passed.png"
expect(visible(buttons .. "GoNextButton"), "passed: go on")
expectText(buttons .. "GoNextButton/label", "往下学")
waitUntil(function() return soundEnds("segmentpasstip.mp3") == 1 end, 10, "the passed tip")
closed()

step "then the whole piece"
waitUntil(function() return soundEnds("singalltip.mp3") == 1 end, 15, "the sing-all tip")
s.countIn("1 2 3 4")
s.song(s.twinkleWhole)
s.result()
looks.check "sight-singing-segments-whole"
screenshot "sight-singing-segments-whole.png"
expect(#requests("students/play_score/1402") == 5, "each attempt posted once: " .. #requests("students/play_score/1402"))
