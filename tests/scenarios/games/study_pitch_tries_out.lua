-- The study-pitch game (type 89) left to itself: every note rides past into the fire, each run fails and starts
-- again, and after the last try the card lets the child go on ("继续", not to a next level) with nothing eaten. Going
-- on records the run as not passed: the card says it was lost, so the record does not say it was passed.
local study = require "steps.study_pitch"
local endings = require "steps.endings"

step "nothing played: the tries run out"
openCard("games", "study-pitch")
study.waitForPlay()
waitUntil(function() return visible(study.over .. "/Next") end, 400, "the card's way on after the last try")
wait(1.5)
expectText(study.endScore, "0")
expectText(study.over .. "/Next/label", "继续")
study.cardAlone("the last try's own card")
screenshot "study-pitch-tries-out-card.png"
expect(#requests("mini/upload_data/") == 0, "nothing recorded while the card waits")

step "going on: recorded once, as not passed"
tap(study.over .. "/Next")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the record")
local shown = endings.read()
expect(not shown.won and shown.stars <= 1, "a lost card")
wait(3)
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one result recorded, not " .. #sent)
expect(sent[1]:find('"completed_status":"2","game_id":"study-pitch-89"', 1, true), "not passed: " .. sent[1])
