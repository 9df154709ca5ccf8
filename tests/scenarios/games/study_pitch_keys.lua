-- The study-pitch game (type 89) on the on-screen keys: first every note gets a wrong key and rushes into the fire,
-- the run fails and tries again by itself (back on the piano); then on the keys again each note gets its right key.
local study = require "steps.study_pitch"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "open the game and choose the keys"
study.openOnKeys()

step "a wrong key for every note: each burns"
local burnt = study.played("burn")
for i = 1, 4 do
  local untilTime = now() + 20
  while study.played("burn") < burnt + i do
    if now() > untilTime then fail("note " .. i .. " did not burn") end
    tap(study.key.D4)
    wait(0.7)
  end
end
expectText(study.score, "0")
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "0")
-- Nothing eaten is not "only a little short".
expectText(study.endText, "不要灰心哦，再试一次吧")
expect(visible(study.over .. "/Restart") and not visible(study.over .. "/Next"), "only the retry is offered")
looks.check "study-pitch-failed"
screenshot "study-pitch-failed.png"
-- A failed run ends on the game's own panel and reports nothing: it tries again.
endings.check(89, "lost")

step "it tries again by itself, back on the piano"
waitUntil(function() return not visible(study.over) end, 15, "the retry")
waitUntil(function() return visible(study.game .. "/KeyboardMask") end, 5, "the piano chosen again")
study.waitForPlay()

step "the keys again, and each note right"
tap(study.toggle)
waitUntil(function() return not visible(study.game .. "/KeyboardMask") end, 3, "the keys uncovered")
study.waitForPlay()
study.answer(function() tap(study.key.C4) end, "10", "the first C")
study.answer(function() tap(study.key.C4) end, "20", "the second C")
study.answer(function() tap(study.key.G4) end, "30", "the first G")
study.answer(function() tap(study.key.G4) end, "40", "the second G")
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "100")
tap(study.over .. "/Next")
local sent = endings.check(89, "won")
expect(sent:find('"completed_status":"0","game_id":"study-pitch-89"', 1, true), "the report: " .. sent)
