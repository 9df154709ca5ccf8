-- The numbered-score scene from its practice card: "两只老虎" in numbered notation; the child tunes on the kalimba
-- tuner first, then, signed in, sings the first bars and stops, and the run's result reaches the score service with
-- its level and state, the waiting tip standing while the server, held back three seconds, takes it; a second, silent run
-- posts the lowest level with state 0.
local scoreTip = require "steps.score_tip"
local scene = "NumberedScoreScene/"
local play = scene .. "controls/play"

step "open the numbered score from the practice shelf"
openCard("practice", "numbered")
waitUntil(function() return exists(play) end, 20, "the numbered score scene")
frames(10)
expectText(scene .. "topBar/title", "两只老虎")
expectIcon(scene .. "topBar/tuner/icon", "tuner") -- the tuning fork the tuner wears everywhere, not a mixer's sliders
screenshot "numbered-scene-start.png"

step "the tuner shortcut and back: the score still hears the child"
tap(scene .. "topBar/tuner")
waitUntil("KalimbaTunerScene/Back", 10, "the kalimba tuner")
wait(1)
tap "KalimbaTunerScene/Back"
waitUntil(function() return visible(play) end, 10, "the numbered score again")
frames(10)

step "sing along after the count-down"
tap(play)
waitUntil(function() local n = find(scene .. "sheet/practice/countdown") return n and n.active end, 3, "the count-down")
screenshot "numbered-scene-countdown.png"
wait(4)
-- The lead-in measure, then C D E C C D E C at 96 quarters a minute.
wait(2.5)
scoreTip.holdBack("score/playresult", 3)
local tips = scoreTip.count()
sing "C4:0.62 D4:0.62 E4:0.62 C4:0.62 C4:0.62 D4:0.62 E4:0.62 C4:0.62"
screenshot "numbered-scene-singing.png"

step "the run ends and its result is posted, the tip showing while the server holds it back"
local before = #requests("score/playresult")
scoreTip.whileHeld(tips, function() return visible(scene .. "NewResultRankPanel/Card/AgainButton") end, "a slow post",
                  "numbered-scene-posting.png")
waitUntil(function() return #requests("score/playresult") > before end, 40, "the result report")
local report = requests("score/playresult")[#requests("score/playresult")]
expect(report:match("level[^%w]+[A-F]") ~= nil, "the report names the level: " .. report)
expect(report:match("state[^%w]+[01]") ~= nil, "the report says whether the run passed: " .. report)
expect(traced("answer", "right") >= 4, "the notes sung in time were judged right, each as the child sees it")
screenshot "numbered-scene-result.png"

step "a silent run from the result panel's again button posts the lowest level and state 0"
waitUntil(function() return visible(scene .. "NewResultRankPanel/Card/AgainButton") end, 5, "the result panel")
tap(scene .. "NewResultRankPanel/Card/AgainButton")
local silent = #requests("score/playresult")
waitUntil(function() return #requests("score/playresult") > silent end, 45, "the silent run's report")
local quiet = requests("score/playresult")[#requests("score/playresult")]
expect(quiet:match("level[^%w]+F") ~= nil, "a silent run is graded F: " .. quiet)
expect(quiet:match("state[^%w]+0") ~= nil, "a silent run posts state 0: " .. quiet)
expect(traced("answer", "wrong") >= 4, "the notes not sung were judged wrong")
