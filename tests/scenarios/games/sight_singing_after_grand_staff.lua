-- Sight-singing (14) right after the grand-staff game (88) was left by its back button while it waited for a note:
-- the song sung right is still heard, graded A+ and scored 100.
local s = require "steps.sight_singing"
local playAlong = require "steps.play_along"

step "the grand staff, a few notes played, left by the back button"
playAlong.leaveGrandEarly()

step "sight-singing hears the song"
openCard("games", "sight-singing")
waitUntil(s.game .. "staffCard/staff", 20, "the staff")
s.countIn()
for _, line in ipairs(s.tigers) do sing(line) end
s.result()
expectText(s.top .. "letter/levelText", "A+")
local sent = requests("students/play_score/")
expect(#sent >= 1 and sent[#sent]:find('"score":"100"', 1, true), "score 100: " .. tostring(sent[#sent]))
screenshot "sight-singing-after-grand-staff.png"
