-- The dancing line: the line runs over a path of tiles and turns on every tap; the child taps on each beat of the
-- song, when the line reaches a corner.
local looks = require "steps.looks"
local dance = {}

dance.game = "GameShowScene/Host/GRhythm_DanceLineGame(Clone)/"
dance.countDown = dance.game .. "UIHome/countdown/Text"
dance.progress = dance.game .. "UIHome/TotalScoreTxt"
dance.fallen = dance.game .. "ResultPage"
dance.card = "GameShowScene/GameOverPanel/Card/Content"

--- When each note of a song begins, in seconds from the start of the run (after a bar to count in), and where the
--- song ends: `beatsPerMinute` and the notes' lengths in quarters.
function dance.song(beatsPerMinute, lengths)
  local quarter = 60 / beatsPerMinute
  local beats, at = {}, 4 * quarter
  for _, length in ipairs(lengths) do
    beats[#beats + 1] = at
    at = at + length * quarter
  end
  return beats, at
end

-- "Twinkle, Twinkle" at 72 beats a minute (type 37's song), and "Two Tigers" at 66 (type 36's).
dance.beats, dance.songEnd = dance.song(72, { 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2 })
dance.tigers = dance.song(66, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2 })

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

--- A won run of song `times`: through the count-down, a tap on every note (a screenshot after `shotAfter` taps),
--- the line never falls, the gate opens and the end card comes with the progress full. Shots are named from `name`.
function dance.danceThrough(name, times, shotAfter)
  step "the count-down and the path"
  local start = dance.start(name .. "-start")

  step "a turn on every note"
  dance.tapAt(start, times, shotAfter, name .. "-mid")
  expect(not visible(dance.fallen), "the line has not fallen")

  step "the gate opens and the end card comes"
  waitUntil(dance.card, 15, "the end card")
  wait(2)
  looks.check(name .. "-won")
  screenshot(name .. "-won.png")
  expectText(dance.progress, "当前进度：100%")
end

return dance
