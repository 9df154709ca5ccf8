-- options: --game 47
-- The cursor fish (type 47), lost: the child keeps the ukulele quiet. Every beat stays on the strip in red and the
-- grade is the lowest. The practice asks for one run at grade A or two runs of any grade ("clear_times" 2, locked):
-- a quiet run is no attempt, so after the first and the second the panel offers "again" and no way on; its way home
-- (the panel covers the game's back button) leaves all the same, and the run is recorded once.
local endings = require "steps.endings"
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the strip runs by, nothing is strummed"
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
fish.nextBeat(strip, 20)
wait(4)
looks.check "mid-play"
screenshot "cursor_fish_lost_mid.png"
local score = find("ScoreBox").path .. "/ScoreText"
expectText(score, "0")

step "the result: the lowest grade, and the lock holds"
waitUntil(function() return visible("NewResultRankPanel") end, 40, "the result panel")
wait(2)
local card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Level/Badge/Letter", "C")
-- The tip beside the teacher says what the lock asks: one run at grade A, not yet made.
expect(visible(card .. "/Tips/Tip"), "the pass rule's tip shows beside the teacher")
expectText(card .. "/Tips/Tip", "通关条件需1次达到A级，已完成0/1次")
looks.check "the result"
screenshot "cursor_fish_lost_result.png"
expect(not visible(card .. "/NextButton"), "the lock holds: no way on before the practice is passed")
expect(visible(card .. "/HomeButton"), "the way home")
expect(not visible(strip) and not visible(score), "the strip and the running score wait under the panel")

step "again: a second quiet run is no attempt, and the lock still holds"
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
expect(visible(strip) and visible(score), "the strip and the score are back for the run")
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 60, "the second result")
wait(2)
card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Level/Badge/Letter", "C")
expectText(card .. "/Tips/Tip", "通关条件需1次达到A级，已完成0/1次")
looks.check "the second result"
screenshot "cursor_fish_lost_second.png"
expect(not visible(card .. "/NextButton"), "a run with nothing played does not let the child on")
expect(visible(card .. "/AgainButton") and visible(card .. "/HomeButton"), "again, and the way home")
expect(#requests("mini/upload_data/") == 0, "nothing recorded while the card waits")

step "the way home: the run is recorded once, and the host's card says nothing was heard"
tap(card .. "/HomeButton")
endings.check(47, "lost")
