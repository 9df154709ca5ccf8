-- The piano (type 24): the keys of the tune's next note glow; pressing a glowing key plays it and lights the next,
-- another key plays its own note and leaves the glow where it was; the clock ends the run.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"
local key = function(pitch) return (pitch % 12 == 1 or pitch % 12 == 3 or pitch % 12 == 6 or pitch % 12 == 8
  or pitch % 12 == 10) and "Keyboard/BlackKeys/" .. pitch or "Keyboard/WhiteKeys/" .. pitch end

step "open the piano"
v.open("virtual-piano", "Piano", key(60))
expect(v.lit("Piano", key(60)), "the tune's first note, middle C, glows")
expect(not v.lit("Piano", key(67)), "G does not glow yet")
v.shot "virtual-piano-start"

step "the glowing keys are played"
tap(v.part("Piano", key(60)))
wait(0.3)
expect(v.lit("Piano", key(60)), "the second note is C again")
tap(v.part("Piano", key(60)))
wait(0.3)
expect(v.lit("Piano", key(67)) and not v.lit("Piano", key(60)), "then G glows, and C no longer")

step "a key that does not glow plays its own note and the glow stays"
tap(v.part("Piano", key(64)))
wait(0.3)
expect(v.lit("Piano", key(67)) and not v.lit("Piano", key(64)), "G still glows")
tap(v.part("Piano", key(67)))
wait(0.3)
expect(v.lit("Piano", key(67)), "G again")
v.shot "virtual-piano-mid"
tap(v.part("Piano", key(67)))
wait(0.3)
expect(v.lit("Piano", key(69)), "then A")

step "the clock runs out"
v.sent("instruments-24-piano")
v.endCard "你弹了5个音！"
endings.check(24, "won")
wait(2)
v.shot "virtual-piano-result"
