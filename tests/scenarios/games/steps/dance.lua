-- The dancing line: the line runs over a path of tiles and turns on every tap; the child taps on each beat of the
-- song, when the line reaches a corner.
local looks = require "steps.looks"
local dance = {}

dance.game = "GameShowScene/Host/GRhythm_DanceLineGame(Clone)/"
dance.countDown = dance.game .. "UIHome/countdown/Text"
dance.progress = dance.game .. "UIHome/TotalScoreTxt"
dance.fallen = dance.game .. "ResultPage"
dance.card = "GameShowScene/GameOverPanel/Card/Content"

-- "Twinkle, Twinkle" at 72 beats a minute after a bar to count in: when each note begins, in seconds from the
-- start of the run, and where the song ends.
local quarter = 60 / 72
dance.beats = {}
do
  local at = 4 * quarter
  for _, length in ipairs { 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2 } do
    dance.beats[#dance.beats + 1] = at
    at = at + length * quarter
  end
  dance.songEnd = at
end

--- Waits through the count-down, looking at the start; gives the app's time at which the line begins to run.
function dance.start(shot)
  waitUntil(function() return visible(dance.countDown) end, 30, "the count-down")
  wait(0.3)
  looks.check(shot)
  screenshot(shot .. ".png")
  waitUntil(function() return visible(dance.countDown) and text(dance.countDown) == "1" end, 5, "the count-down's 1")
  local start = now() + 1
  return start
end

--- Taps the screen's middle (nothing there takes a tap) at each of `times` after `start`; a screenshot after
--- `shotAfter` taps.
function dance.tapAt(start, times, shotAfter, shot)
  for i, at in ipairs(times) do
    local left = start + at - now()
    if left > 0 then wait(left) end
    tap { 667, 330 }
    if i == shotAfter then
      looks.check(shot)
      screenshot(shot .. ".png")
    end
  end
end

return dance
