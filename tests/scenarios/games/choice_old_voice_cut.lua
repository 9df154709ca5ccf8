-- options: --game 8
-- The old-look choice game: the tune of the first question pulses its speaker while it sounds. The right card dropped
-- while the tune plays stops it; the speaker then stands still, as it does when the tune ends by itself.
local choiceOld = require "steps.choice_old"
local p = choiceOld.at("GameShowScene/Host/")

-- The speaker's width, read a few times over `seconds`: the least and the most seen.
local function widths(path, seconds)
  local least, most = math.huge, 0
  local untilAt = now() + seconds
  while now() < untilAt do
    local w = find(path).rect[3]
    least, most = math.min(least, w), math.max(most, w)
    wait(0.05)
  end
  return least, most
end

step "the tune of the first question plays, and its speaker pulses"
local q = choiceOld.question(p, 0)
wait(4) -- the start-up advert and the question's reading are over
local voice = q .. "/Topic/Card/Main/Voice"
expect(visible(voice), "the tune's speaker")
tap(voice)
local least, most = widths(voice, 1)
expect(most - least > 5, ("the speaker pulses while the tune sounds: %.1f to %.1f"):format(least, most))

step "the right card stops the tune, and the speaker stands still"
choiceOld.drop(p, q, "piano.svg")
expect(choiceOld.slotShows(p, "slot_right"), "the slot shows a right card")
wait(0.5)
least, most = widths(voice, 1.5)
expect(most - least < 1, ("the speaker is still once the tune has stopped: %.1f to %.1f"):format(least, most))
screenshot "choice_old_voice_cut.png"
