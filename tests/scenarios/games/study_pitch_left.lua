-- The study-pitch game (type 89) played to its end on the on-screen keys, every note right, and then left by the back
-- button rather than by the card's "下一关": the run was played to its end, so it is recorded all the same, once, as
-- the card's button would have recorded it, and the child comes home with no card over it.
local endings = require "steps.endings"
local study = require "steps.study_pitch"

step "open the game and choose the keys"
study.openOnKeys()

step "each note right: the game's own card"
study.answer(function() tap(study.key.C4) end, "10", "the first C")
study.answer(function() tap(study.key.C4) end, "20", "the second C")
study.answer(function() tap(study.key.G4) end, "30", "the first G")
study.answer(function() tap(study.key.G4) end, "40", "the second G")
waitUntil(function() return visible(study.over .. "/Next") end, 10, "the card's way on")
wait(1.5)
endings.leftWaiting("card", { { '"completed_status":"0","game_id":"study-pitch-89"', "the report" } })
