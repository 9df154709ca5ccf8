-- Played from its card on the games shelf, the second of type 38.
-- Hear the difference: two play buttons, Twinkle's first line and the same line with its last note too low. Both
-- are heard; "不一样" (not the same) wins at once: status 0 and 100 points posted.
local spot = require "steps.find_difference"
local looks = require "steps.looks"
local endings = require "steps.endings"

local function played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do
    if (e.name .. " " .. (e.text or "")):find(name, 1, true) then n = n + 1 end
  end
  return n
end

openCard("games", "find-differences-music")

step "two play buttons and two options"
waitUntil(function() return exists(spot.option(1)) end, 15, "the options")
wait(4)
expectText(spot.left .. "/Text", "点击演奏乐曲")
expectText(spot.option(0), "一样")
expectText(spot.option(1), "不一样")
looks.check "find_difference_music_start"
screenshot "find_difference_music_start.png"

step "both tunes are heard"
tap(spot.left)
wait(4)
expect(played("twinkle.mp3") >= 1, "the first tune plays")
tap(spot.right)
wait(1)
expect(played("twinkle_changed") >= 1, "the second tune plays")
expect(not exists(spot.game .. "/Background/GameArea/ErrorDifferenceArea(Clone)"), "playing is no miss")
looks.check "find_difference_music_mid"
screenshot "find_difference_music_mid.png"

step "the same? no: the right option wins"
tap(spot.option(1))
waitUntil(spot.card, 10, "the end card")
local sent = endings.check(38, "won", { stars = 3, score = false, words = "你听出来了" }) -- no points were shown in this variant
expect(sent:find('"completed_status":"0"', 1, true), "finished: " .. sent)
expect(sent:find('{\\"status\\":0,\\"score\\":100,\\"countDown\\":', 1, true), "the record: " .. sent)
wait(2)
looks.check "find_difference_music_end"
screenshot "find_difference_music_end.png"
