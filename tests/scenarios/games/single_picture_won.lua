-- One picture at a time (type 83), won on the on-screen keyboard: Mi, Do and Sol, the pair of black keys pressed key
-- by key, the three black keys, and Mi with the left hand, each at the first try; six pictures, 60 points, one
-- report as the game gives it.
local single = require "steps.single_picture"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "open the game"
single.open(true)

step "Mi, Do, Sol"
single.await("right_crotchet_mi", "Mi")
looks.check "single-picture-start"
screenshot "single-picture-start.png"
tap(single.key.E4)
expectText(single.score, "10")
single.await("right_crotchet_do", "Do")
tap(single.key.C4)
single.await("right_crotchet_soul", "Sol")
tap(single.key.G4)

step "the pair and the three of black keys, a key at a time"
single.await("right_two_cry", "the pair")
tap(single.key["C#4"])
expectText(single.score, "30")
tap(single.key["D#4"])
expectText(single.score, "40")
single.await("right_three_cry", "the three")
looks.check "single-picture-three"
screenshot "single-picture-three.png"
tap(single.key["F#4"])
tap(single.key["G#4"])
tap(single.key["A#4"])

step "Mi with the left hand ends the run"
single.await("left_whole_mi", "Mi, left hand")
tap(single.key.E3)
expectText(single.score, "60")
local sent = endings.check(83, "won")
expect(sent:find('"fields":{"completed_status":"0","game_id":"83","index":"0","level_id":"1","raw":"","score":"0"}', 1, true),
       "the game's own report: " .. sent)
expect(single.played("ohYeah") == 6, "each right answer is heard: " .. single.played("ohYeah"))
expect(single.played("uhOh") == 0, "and nothing was wrong")
wait(3)
expect(text("Content"):find("通关", 1, true), "the card says the run was won: " .. text("Content"))
looks.check "single-picture-won"
screenshot "single-picture-won.png"
