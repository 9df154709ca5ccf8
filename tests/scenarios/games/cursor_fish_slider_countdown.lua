-- options: --game 47
-- The cursor fish (type 47): during the count-down the child taps the slider halfway along. The run starts there:
-- the beats passed over are not judged, all at once, as the run begins; the first verdict is the beat at the fish.
local fish = require "steps.cursor_fish"

step "the slider tapped in the count-down"
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
waitUntil(strip .. "/FIshShowTimeBG(Clone)", 10, "the count-down")
local bar = find(strip .. "/Slider").rect
tap({ bar[1] + bar[3] * 0.5, bar[2] + bar[4] / 2 })
local from = now()

step "the notes passed over wait under the count-down's card"
frames(2)
local card = find(strip .. "/FIshShowTimeBG(Clone)/Card")
expect(card and card.visible, "the count-down stands on its card")
local band, big = find(strip .. "/Band").rect, find(strip .. "/Minions").rect
expect(card.rect[1] <= band[1] + 4 and card.rect[1] + card.rect[3] >= big[1] - 4,
       "the card reaches from the band's edge to the fish")
local beats = strip .. "/BeatParent"
for _, beat in ipairs(find(beats).childNames) do
  for _, note in ipairs(find(beats .. "/" .. beat).childNames) do
    local n = find(beats .. "/" .. beat .. "/" .. note)
    local r = n.rect
    if n.visible and r and r[1] + r[3] > band[1] and r[1] < big[1] then
      expect(r[2] >= card.rect[2] and r[2] + r[4] <= card.rect[2] + card.rect[4],
             "a note passed over lies under the card: " .. beat .. "/" .. note)
    end
  end
end

step "the run starts where the slider put it"
waitUntil(function() return #trace("answer") > 0 end, 20, "the first verdict")
local first = trace("answer")[1]
wait(0.5)
local together = 0
for _, a in ipairs(trace("answer")) do
  if a.t - first.t < 0.3 then together = together + 1 end
end
expect(together == 1, ("one beat at a time: %d verdicts within 0.3 s of the first (%s)"):format(together, first.text))
local beat = tonumber(first.text:match("beat (%d+)"))
expect(beat and beat >= 6, "the first beat judged is where the slider put the fish: " .. first.text)
log(("first verdict %.2f s after the tap: %s"):format(first.t - from, first.text))
