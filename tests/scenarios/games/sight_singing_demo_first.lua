-- Sight-singing: the child listens to the teacher's demo up to the last line, switches back and sings only that line,
-- right. The notes that passed under the demo voice were not sung: they turn red on the result staff, the grade is
-- low, and the piece is posted not passed.
local endings = require "steps.endings"
local s = require "steps.sight_singing"

step "the teacher's demo for the first two lines"
openCard("games", "sight-singing")
s.countIn()
local started = now()
tap(s.game .. "PlayDemoButton")
-- The bar of rest and two lines of six seconds each.
wait(15 - (now() - started))

step "sing the last line, right"
tap(s.game .. "PlayDemoButton")
sing(s.tigers[3])

step "a low grade for one line of three"
s.result()
local level = text(s.top .. "letter/levelText")
expect(level == "C" or level == "B", "a low grade: " .. tostring(level))
expect(text(s.top .. "descText"):find("未达到过关要求，请再试一次！", 1, true), "the retry text")
local right, wrong = 0, 0
for _, e in ipairs(trace("answer")) do
  if e.name == "right" then right = right + 1 else wrong = wrong + 1 end
end
expect(right <= 6 and wrong >= 12, ("the notes under the demo judged not sung: %d right, %d wrong"):format(right, wrong))
local sent = endings.check(14, "lost")
expect(sent:find('\\"resultArr\\":[0]', 1, true), "the whole piece not passed: " .. sent)
screenshot "sight-singing-demo-first.png"
