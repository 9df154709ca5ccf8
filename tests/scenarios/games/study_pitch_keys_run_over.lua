-- The study-pitch game (type 89) on the on-screen keys, played as a child who runs over the keys: each note gets a
-- wrong key first and then its right key at once, again and again, while it rushes to the fire. A note answered wrong
-- is lost: each burns, nothing is eaten or scored, and the run fails.
local study = require "steps.study_pitch"
local endings = require "steps.endings"

step "open the game and choose the keys"
study.openOnKeys()

step "a wrong key, then the right one at once, for every note: each still burns"
local burnt = study.played("burn")
for i, right in ipairs({ study.key.C4, study.key.C4, study.key.G4, study.key.G4 }) do
  local untilTime = now() + 20
  tap(study.key.D4)
  while study.played("burn") < burnt + i do
    if now() > untilTime then fail("note " .. i .. " did not burn") end
    tap(right)
    wait(0.1)
  end
  expectText(study.score, "0")
end
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "0")
expectText(study.endText, "不要灰心哦，再试一次吧")
screenshot "study-pitch-run-over.png"
endings.check(89, "lost")
