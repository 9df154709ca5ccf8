-- One picture at a time (type 83) on the on-screen keyboard, played wrong: a white key for Mi, a black key for Do,
-- one key of no key of the pair, and then nothing at all. Every wrong press is heard and shaken, the keys light up
-- at once, and a picture left until its ten seconds are up cries, is heard wrong and scores nothing; the run still
-- reports once, and its card shows the nothing earned.
local single = require "steps.single_picture"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "open the game"
single.open(true)

step "a wrong white key for Mi"
single.await("right_crotchet_mi", "Mi")
local wrongBefore = single.played("uhOh")
tap(single.key.D4)
wait(0.3)
expectText(single.score, "0")
wait(1.5)
expect(single.played("uhOh") > wrongBefore, "the wrong answer is heard")
looks.check "single-picture-wrong"
screenshot "single-picture-wrong.png"

step "Mi is left until its time is up, and scores nothing"
local wrongAtTimeOut = single.played("uhOh")
local rightBefore = single.played("ohYeah")
single.await("right_crotchet_do", "Do", 14)
expectText(single.score, "0")
expect(single.played("uhOh") > wrongAtTimeOut, "the picture let pass is heard wrong")
expect(single.played("ohYeah") == rightBefore, "and not cheered")

step "a black key for Do"
single.await("right_crotchet_do", "Do")
tap(single.key["C#4"])
wait(0.5)
expectText(single.score, "0")

step "Sol runs out, then a white key for the pair"
single.await("right_two_cry", "the pair", 30)
tap(single.key.E4)
wait(0.5)
expectText(single.score, "0")

step "the rest run out"
local sent
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 60, "the report")
sent = endings.check(83, "lost")
expectText(single.score, "0")
expect(sent:find('"completed_status":"0","game_id":"83"', 1, true), "the game's own report: " .. sent)
wait(3)
expect(text("Content"):find("失败", 1, true), "the card says the run was lost, though the report says 0: " .. text("Content"))
looks.check "single-picture-lost"
screenshot "single-picture-lost.png"
