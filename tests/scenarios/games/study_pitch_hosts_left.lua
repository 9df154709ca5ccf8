-- The study-pitch game (type 89) as a challenge's game and then as a homework, each played to its end on the on-screen
-- keys, every note right, and left by the host's back button rather than by the card's "下一关": the run was played to
-- its end, so the host records it all the same, once and as passed, and the child comes home with nothing over it.
local endings = require "steps.endings"
local study = require "steps.study_pitch"

for _, host in ipairs({ { card = "study-pitch-challenge", material = 8901 },
                        { card = "study-pitch-homework", material = 8902 } }) do
  step(host.card .. ": every note right on the keys, the game's own card")
  local back = study.openInHost(host.card)
  study.playToOwnCard()
  endings.leftWaiting("card", { { '"completed":"0"', "passed" } }, {
    route = "students/play_score/" .. host.material, back = back,
    step = host.card .. ": the back button records the run once, as passed, and the child is home",
  })
end
