-- The study-pitch game (type 89) as a homework's game, played to its end on the on-screen keys, every note right, and
-- then left by the homework's back button rather than by the card's "下一关": the run was played to its end, so
-- the homework hands it in all the same, once and as passed, and the child comes home with nothing left over it.
local endings = require "steps.endings"
local study = require "steps.study_pitch"

step "open the homework; every note right on the keys: the game's own card"
local back = study.openInHost("study-pitch-homework")
study.playToOwnCard()
local route = "students/play_score/8902"
expect(#requests(route) == 0, "nothing recorded while the card waits")

step "the back button: the run is recorded once, as passed, and the child is home"
local sent = endings.leaveOwnCardByBack(route, back)
expect(sent:find('"completed":"0"', 1, true), "passed: " .. sent)
