-- The study-pitch game (type 89) as a challenge's game, played to its end on the on-screen keys, every note right,
-- and then left by the challenge's back button rather than by the card's "下一关": the run was played to its end, so
-- the challenge records it all the same, once and as passed, and the child comes home with nothing left over it.
local endings = require "steps.endings"
local study = require "steps.study_pitch"

step "open the challenge and choose the keys"
openCard("games", "study-pitch-challenge")
waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in the challenge")
local host = find("GRhythm_StudyPitchGame(Clone)").path:gsub("GRhythm_StudyPitchGame%(Clone%)$", "")
study.at(host)
study.waitForPlay()
tap(study.toggle)
waitUntil(function() return not visible(study.game .. "/KeyboardMask") end, 3, "the keys uncovered")
study.waitForPlay()

step "each note right: the game's own card"
study.answer(function() tap(study.key.C4) end, "10", "the first C")
study.answer(function() tap(study.key.C4) end, "20", "the second C")
study.answer(function() tap(study.key.G4) end, "30", "the first G")
study.answer(function() tap(study.key.G4) end, "40", "the second G")
waitUntil(function() return visible(study.over .. "/Next") end, 10, "the card's way on")
wait(1.5)
local route = "students/play_score/8901"
expect(#requests(route) == 0, "nothing recorded while the card waits")

step "the back button: the run is recorded once, as passed, and the child is home"
local back = host:match("^(.-)HomeWorkContainer/") .. "Back"
local sent = endings.leaveOwnCardByBack(route, back)
log("sent: " .. sent)
expect(sent:find("completed=0", 1, true) or sent:find('"completed":"0"', 1, true), "passed: " .. sent)
