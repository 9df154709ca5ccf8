-- options: --open ROZEriruZuzidUvaviv?mode=play&lessonId=sing-rhythm
-- Sight-singing inside a lesson, listening for the rhythm of the packaged "小星星" (the lesson names no score of
-- its own); the child stays silent. A failed run is tried again with "未达到过关要求，请再试一次！" and a new count-in,
-- three times over; the fourth failure is reported as failed, once, and no fifth run starts.
local looks = require "steps.looks"
local player = "ROZEriruZuzidUvaviv/Player/"
local bottom = player .. "controlContentNode/bottomNode/"

step "the game opens in the lesson"
waitUntil(function() return exists("MNModeSingLayer(Clone)") end, 30, "the game")
local game = find("MNModeSingLayer(Clone)").path .. "/"
local count = game .. "countdownContentNode"
waitUntil(function() return visible(bottom .. "playButton") or visible(count) end, 15, "play, or the count-in")
if not visible(count) then tap(bottom .. "playButton") end

local function run(n)
  waitUntil(function() return visible(count) end, 30, "the count-in of run " .. n)
  waitUntil(function() return not visible(count) end, 10, "run " .. n .. " starts")
  if n == 1 then
    wait(4)
    looks.check "sight-singing-lesson"
    screenshot "sight-singing-lesson.png"
  end
end

for n = 1, 4 do
  step("run " .. n .. ", silent")
  run(n)
  if n < 4 then
    waitUntil(function() return #toasts("未达到过关要求，请再试一次！") == n end, 40, "the retry toast " .. n)
  end
end

step "the fourth failure is reported as failed"
waitUntil(function() return #requests("students/play_score/1404") == 4 end, 40, "the report of the fourth run")
local posts = requests("students/play_score/1404")
expect(#posts == 4, "three retries and the failure, each posted once: " .. #posts)
for _, post in ipairs(posts) do expect(post:find('"completed":"2"', 1, true), "posted as failed: " .. post) end
wait(25)
expect(not visible(count), "no fifth run")
expect(#requests("students/play_score/1404") == 4, "nothing more is posted")
