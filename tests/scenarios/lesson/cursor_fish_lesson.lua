-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=ukulele-fish
-- The ukulele lesson "小鱼扫弦": first the fish plays the strummed "Twinkle" on the demo strip (a score game of the
-- lesson), every beat right though nothing is heard; then a locked branch holds the cursor-fish practice, where the
-- child strums every chord. The take posts its grade to the practice list's score and passes the rule at once; the
-- child plays it again, which posts the second take too, and goes on.
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

step "the lesson shows the fish playing the song by itself"
local shown = "CourseDemoFishGame(Clone)"
waitUntil(function() return exists(shown) and visible(shown) end, 20, "the demo strip")
local demo = fish.strip(shown)
for _ = 1, 5 do fish.nextBeat(demo, 20) end
wait(0.3)
local wrong = 0
for _, name in ipairs(find(demo .. "/BeatParent").childNames) do
  local note = demo .. "/BeatParent/" .. name .. "/NoteItem0"
  if exists(note) and visible(note) and (find(note).sprite or ""):find("note_error") then wrong = wrong + 1 end
end
expect(wrong == 0, "every beat the fish took is right: " .. wrong .. " wrong")
screenshot "cursor_fish_lesson_demo.png"

step "the branch opens the practice; every chord strummed"
waitUntil(function() return exists("CourseFishGame") and visible("CourseFishGame") end, 40, "the practice")
local strip = fish.strip()
fish.strumAlong(strip, { table.unpack(fish.song, 1, 7) })
screenshot "cursor_fish_lesson_mid.png"
fish.strumAlong(strip, { table.unpack(fish.song, 8, 14) })

step "the take is posted to the practice list and passes the rule"
waitUntil(function() return #requests("students/practice_score_new") > 0 end, 20, "the practice score post")
local sent = requests("students/practice_score_new")
expect(#sent == 1, "one post, not " .. #sent)
expect(sent[1]:find('"score_level":"A+"', 1, true), "the best grade: " .. sent[1])
expect(sent[1]:find('"is_pass":"1"', 1, true), "passed: " .. sent[1])
expect(sent[1]:find('"lesson_id":"ukulele-fish"', 1, true), "the lesson: " .. sent[1])
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 10, "the result")
wait(2)
local card = find("NewResultRankPanel").path .. "/Card"
expect(text(card .. "/Tips/Tip"):find("已完成1/1次", 1, true), "the rule is met: " .. text(card .. "/Tips/Tip"))
expectText(card .. "/Score/Rank/Number", "1") -- the only take of the practice is first
looks.check "the result"
screenshot "cursor_fish_lesson_result.png"

step "again: the second take is posted as well"
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
strip = fish.strip()
fish.strumAlong(strip, { table.unpack(fish.song, 1, 14) })
waitUntil(function() return #requests("students/practice_score_new") > 1 end, 20, "the second take's post")
sent = requests("students/practice_score_new")
expect(#sent == 2, "a post for each take, not " .. #sent)
expect(sent[2]:find('"is_pass":"1"', 1, true), "passed: " .. sent[2])
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 10, "the result")
wait(2)
card = find("NewResultRankPanel").path .. "/Card"

step "going on"
tap(card .. "/NextButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "the panel goes")
waitUntil(function() return not exists("CourseFishGame") or not visible("CourseFishGame") end, 10, "the practice goes")
screenshot "cursor_fish_lesson_after.png"
