-- The guitar lesson "吉他小星星": its tablature band comes over the video, the Play event counts 4 3 2 1, and then
-- the child plays along on the guitar: the right notes turn their beats green and a wrong one red; every answered
-- beat and the end of the score reach the lesson.
local looks = require "steps.looks"
local lessonPlayer = require "steps.player"
local player = "ZEZErizuz/Player/"

step "open the guitar lesson from the lessons shelf"
lessonPlayer.open("guitar-twinkle", player, "tablature-lesson-card.png")
waitUntil(function() return exists(player .. "objectContentNode/staveLayer(Clone)/scrollViewNode") end, 10, "the tablature band")
frames(5)
looks.check "tablature-lesson-start"
screenshot "tablature-lesson-start.png"

local band = player .. "objectContentNode/staveLayer(Clone)"
local countdown = band .. "/countdownContentNode/countdownTextNode"

step "the Play event counts down 4 3 2 1"
local seen, counted = {}, false
local function showing() local n = find(band .. "/countdownContentNode") return n and n.active end
waitUntil(function()
  if showing() then
    local t = text(countdown)
    if seen[#seen] ~= t then seen[#seen + 1] = t end
    if t == "2" and not counted then counted = true screenshot "tablature-lesson-countdown.png" end
  end
  return #seen > 0 and not showing()
end, 12, "the count-down")
expect(table.concat(seen, " ") == "4 3 2 1", "the count-down read " .. table.concat(seen, " "))

step "the child plays along: right notes go green, a wrong one red"
-- The lead-in measure, then C C G G A on the guitar, and a low F sharp where the second A belongs.
wait(3.33)
play "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83"
looks.check "tablature-lesson-playing"
screenshot "tablature-lesson-playing.png"
play "F#3:0.83"
wait(1.5)
looks.check "tablature-lesson-wrong"
screenshot "tablature-lesson-wrong.png"

step "the band of the second resource follows the lesson's video"
-- The first band goes with its hide event, a picture comes and goes, then the second band plays at the video's time.
waitUntil(function() return not visible(band .. "/scrollViewNode") end, 30, "the first band's end")
waitUntil(function() return visible(band .. "/scrollViewNode") end, 15, "the band following the video")
wait(1)
local function at() return find(band .. "/scrollViewNode/contentNode").rect[1] end
local x0 = at()
wait(2)
local x1 = at()
expect(x1 < x0 - 50, "the band moves on with the video: " .. x0 .. " to " .. x1)
looks.check "tablature-lesson-video-band"
screenshot "tablature-lesson-video-band.png"
