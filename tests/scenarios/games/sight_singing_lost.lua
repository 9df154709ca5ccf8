-- Sight-singing, sung wrong: every note a fourth too high. The panel shows the lowest grade and the retry text, the
-- attempt is posted once as not passed, and singing it again counts in once more.
local endings = require "steps.endings"
local s = require "steps.sight_singing"
local looks = require "steps.looks"

step "open sight-singing and sing it too high"
openCard("games", "sight-singing")
s.countIn()
for i, line in ipairs(s.tigersWrong) do
  sing(line)
  -- The last line ends the piece and the staff goes to the result panel.
  if i < #s.tigersWrong then s.wordsUnderNotes() end
  -- A note sung wrong turns the kit's coral, and none turns grass.
  if i == 1 then
    local sung = s.headColours()
    expect((sung["#FF7A6BFF"] or 0) >= 4 and not sung["#7BD389FF"], "the notes sung wrong are coral")
  end
end

step "a low grade and the retry text"
s.result()
looks.check "sight-singing-lost"
s.sheetHasRoom()
screenshot "sight-singing-lost.png"
expectText(s.top .. "letter/levelText", "C")
expect(s.starsLit("StarNode2") < 5, "not every pitch star lit for a song sung wrong")
expect(text(s.top .. "descText"):find("未达到过关要求，请再试一次！", 1, true), "the retry text")
expect(not visible(s.top .. "Buttons/GoNextButton"), "no going on after one try")
local sent = endings.check(14, "lost")
expect(sent:find('"completed":"1"', 1, true), "posted as not passed: " .. sent)
expect(sent:find('\\"resultArr\\":[0]', 1, true), "the whole piece not passed: " .. sent)

step "sing it again: a new count-in"
tap(s.top .. "Buttons/ReplayButton")
s.countIn()
looks.check "sight-singing-again"
screenshot "sight-singing-again.png"
