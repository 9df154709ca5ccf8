-- The study-pitch game (type 89) on the on-screen keys, played with a hand on two keys at once for every note, the
-- right one among them: two keys pressed together answer with neither, so each note is a wrong try and burns, and
-- nothing is scored.
local study = require "steps.study_pitch"

step "open the game and choose the keys"
study.openOnKeys()

step "two keys at once, the right one pressed last, for every note: each burns"
local burnt = study.played("burn")
for i, right in ipairs({ study.key.C4, study.key.C4, study.key.G4, study.key.G4 }) do
  local untilTime = now() + 20
  while study.played("burn") < burnt + i do
    if now() > untilTime then fail("note " .. i .. " did not burn") end
    press({ study.key.A4, right }, 0.1)
    wait(0.4)
  end
  expectText(study.score, "0")
end
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "0")
