-- timeout: 900
-- The bell spirits on real bells: the microphone hears each beat struck, chord and all; the take is filmed and kept.
local spirits = require "steps.bell_spirits"

step "open the bell spirits"
spirits.open("bell-spirits-heard")

step "every beat struck on real bells"
for i, notes in ipairs(spirits.heard) do
  spirits.turn(spirits.melody[i])
  if notes:find(" ") then strum(notes, 1.2) else play(notes .. ":0.8") end
  spirits.right(10 * i, spirits.melody[i])
  if i == 3 then spirits.shot("bell-spirits-heard-mid") end
end

step "keep the take and continue"
spirits.keep("bell-spirits-heard")
spirits.finish("bell-spirits-heard")
