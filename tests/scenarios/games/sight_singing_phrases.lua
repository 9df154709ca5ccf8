-- Sight-singing in segments cut at beats: "两只老虎" in the phrases that end before beats 12, 18 and 24 of its score.
-- The piece is sung whole first and the child stays silent: the lowest grade, and the segment buttons "第1段" to
-- "第3段" come up. The first phrase follows by itself after the count-down, with its label over the staff; it is
-- sung right and passes.
local s = require "steps.sight_singing"
local looks = require "steps.looks"
local row = s.game .. "PointContentNode/"
local strip = s.game .. "staffCard/staff/content/track-0/sectionBgTipContentNode/SubsectionTipPanel"

step "open the phrases card and stay silent through the whole piece"
openCard("games", "sight-singing-beats")
waitUntil(s.game .. "staffCard/staff", 20, "the staff")
s.countIn("1 2 3 4")
waitUntil(function() return visible(s.top .. "letter/levelText") end, 40, "the result of the whole piece")
expectText(s.top .. "letter/levelText", "C")
expect(visible(row .. "Point3"), "the segment buttons come up")
expectText(row .. "Point1/Text", "第1段")
expectText(row .. "Point3/Text", "第3段")
expect(not visible(row .. "Point4"), "the whole-piece button waits")

step "the first phrase follows by itself and is sung right"
waitUntil(function() return not visible(s.top .. "letter/levelText") end, 15, "the panel closes by itself")
expect(find(strip).children == 3, "a label for each phrase: " .. find(strip).children)
s.countIn("1 2 3 4")
expect(visible(strip .. "/ccNode-0/tab/text"), "the phrase's label")
expectText(strip .. "/ccNode-0/tab/text", "第一段")
looks.check "sight-singing-phrases"
screenshot "sight-singing-phrases.png"
-- A phrase starts on its first note: the singing starts with the run.
sing(s.tigers[1]:gsub("^%-:3 ", ""))
s.result()
looks.check "sight-singing-phrases-passed"
screenshot "sight-singing-phrases-passed.png"
expect(visible(s.top .. "Buttons/GoNextButton"), "passed: go on")
expectText(s.top .. "Buttons/GoNextButton/label", "往下学")
local posts = requests("students/play_score/1403")
expect(posts[#posts]:find('\\"segMentPercentage\\":[[1,', 1, true), "every beat of the phrase right: " .. posts[#posts])
waitUntil(function() return soundEnds("segmentpasstip.mp3") == 1 end, 10, "the passed tip")
expect(#requests("students/play_score/1403") == 2, "each attempt posted once: " .. #requests("students/play_score/1403"))
