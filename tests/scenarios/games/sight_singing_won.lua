-- also: --edition main
-- Sight-singing, sung right: the challenge opens "两只老虎", counts in 4 3 2 1, the child sings every note in time,
-- the beats turn green, the panel shows "A+" with "往下学" over the sung staff, its words clear of the sheet's border,
-- the score 100 is posted once with the report, and the attempt's MP3 under the child's recording folder is uploaded
-- with its record. Every note on the scrolled staff has its syllable under it. Held upright, the game turns to lie as
-- it was drawn.
local endings = require "steps.endings"
local s = require "steps.sight_singing"
local looks = require "steps.looks"

step "open sight-singing from its card"
openCard("games", "sight-singing")
waitUntil(s.game .. "staffCard/staff", 20, "the staff")
looks.check "sight-singing-start"
screenshot "sight-singing-start.png"

step "the count-in, then the song sung right"
s.countIn()
sing(s.tigers[1])
looks.check "sight-singing-mid"
-- A note sung right turns the kit's grass, as on every judged staff.
expect(find(s.game .. "staffCard/staff/cursor").color == "#7CC8F2FF",
       "the cursor line in the kit's sky: " .. find(s.game .. "staffCard/staff/cursor").color)
local sung = s.headColours()
local shown = {}
for colour, n in pairs(sung) do shown[#shown + 1] = colour .. " x" .. n end
expect((sung["#7BD389FF"] or 0) >= 4, "the sung notes are grass: " .. table.concat(shown, ", "))
s.wordsUnderNotes()
screenshot "sight-singing-mid.png"
sing(s.tigers[2])
s.wordsUnderNotes()
sing(s.tigers[3])

step "the result: A+, and on to the next"
s.result()
looks.check "sight-singing-result"
s.sheetHasRoom()
screenshot "sight-singing-result.png"
-- The sung staff keeps its clef and time signature in the panel, and nothing of it stays behind on the game.
local sheet = s.game .. "resultPanel/staveParent/"
expect(visible(sheet .. "staveHead/track-0/signatures"), "the clef and time signature beside the sung staff")
expect(not exists(s.game .. "staffCard/staveHead"), "no signatures left on the game's own card")
expectText(s.top .. "letter/levelText", "A+")
for _, row in ipairs({ "StarNode2", "StarNode3", "StarNode4" }) do
  expect(s.starsLit(row) == 5, "five of the kit's stars lit on " .. row)
end
expect(visible(s.top .. "Buttons/GoNextButton"), "the go-on button")
expectText(s.top .. "Buttons/GoNextButton/label", "往下学")
expectText(s.top .. "descText", "")

step "the score reached the server once"
local sent = endings.check(14, "won")
expect(sent:find('"game_type":"14"', 1, true), "game type 14: " .. sent)
expect(sent:find('"score":"100"', 1, true), "score 100: " .. sent)
expect(sent:find('\\"resultArr\\":[1]', 1, true), "the whole piece passed: " .. sent)
expect(sent:find('\\"level\\":\\"A+\\"', 1, true), "graded A+: " .. sent)

step "the recording is uploaded"
waitUntil(function() return #requests("upload/record") > 0 end, 20, "the recording's record")
local record = requests("upload/record")[1]
expect(record:find('"score":"100"', 1, true) and record:find("two_tigers.qvt", 1, true), "the record: " .. record)
local uploads = {}
for _, e in ipairs(trace("call")) do
  if e.name:find("uploadVideo", 1, true) then uploads[#uploads + 1] = e.text end
end
expect(#uploads == 1 and uploads[1]:find("/AudioRecord/10001/", 1, true) and uploads[1]:find(".mp3", 1, true),
       "the MP3 of the take went up: " .. tostring(uploads[1]))

step "go on leaves the challenge"
tap(s.top .. "Buttons/GoNextButton")
waitUntil(function() return not exists(s.game) end, 10, "the challenge closes")
expect(#requests("students/play_score/1401") == 1, "going on posts nothing more")
