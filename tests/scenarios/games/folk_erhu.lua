-- The erhu (type 69, an MP3): the child draws the bow to and fro; the recording sounds while the bow moves and waits
-- when the finger lifts, keeping its place; a pause holds the clock; the clock ends the run.
local endings = require "steps.endings"
local folk = require "steps.folk_instrument"

step "open the erhu: it turns onto the stage and the clock runs"
folk.open("folk-erhu", "erhu", "00:30")
local baseline = soundsPlaying()
folk.shot "folk-erhu-start"

step "the bow is drawn: the music sounds, and waits when the finger lifts"
folk.play("erhu", 4, 1.5, { -220, 0 })
local heard = 0
for _, e in ipairs(trace("sound")) do if e.name:find("jasmine.mp3", 1, true) then heard = heard + 1 end end
expect(heard == 1, "the recording started once and went on from its place, not " .. heard .. " times")
wait(0.5)
expect(soundsPlaying() == baseline, "silent while the finger is off the bow")
folk.shot "folk-erhu-mid"

step "a pause holds the clock"
tap "GameShowScene/PlayCtrl"
wait(0.5)
local held = text(folk.clock)
wait(3)
expect(text(folk.clock) == held, "the clock stands while paused: " .. tostring(held))
tap "GameShowScene/PlayCtrl"
wait(1)
folk.play("erhu", 2, 1.5, { -220, 0 })

step "the clock runs out"
folk.sent("instruments-69")
folk.endCard "你用二胡演奏了%d+秒！"
endings.check(69, "won")
wait(2)
folk.shot "folk-erhu-result"
