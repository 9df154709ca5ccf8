-- Sight-singing with a voice that slides up and down without stopping, as a child who sirens instead of singing: from
-- G3 to G5 and back in steps of 25 Hz a 60 ms, it passes near every note of the song about its time, and holds none.
-- Hardly a note is taken as sung (none of the built-in tones' siren, one or two of twenty where a font's choir sings
-- it): the panel shows the lowest grade and the retry text, and the attempt is posted once as not passed.
local endings = require "steps.endings"
local s = require "steps.sight_singing"

step "open sight-singing and siren through the song"
openCard("games", "sight-singing")
s.countIn()
local slide = {}
for hz = 200, 800, 25 do slide[#slide + 1] = hz .. "Hz:0.06" end
for hz = 775, 225, -25 do slide[#slide + 1] = hz .. "Hz:0.06" end
slide = table.concat(slide, " ")
local started = now()
while not visible(s.top .. "letter/levelText") and now() - started < 40 do sing(slide) end

step "the lowest grade, and hardly a note sung"
s.result()
screenshot "sight-singing-siren.png"
expectText(s.top .. "letter/levelText", "C")
expect(text(s.top .. "descText"):find("未达到过关要求，请再试一次！", 1, true), "the retry text")
expect(not visible(s.top .. "Buttons/GoNextButton"), "no going on")
local sent = endings.check(14, "lost")
expect(sent:find('"completed":"1"', 1, true), "posted as not passed: " .. sent)
local right = tonumber(sent:match('\\"rightCount\\":(%d+)'))
expect(right and right <= 2, "hardly a note of the siren taken as sung: " .. sent)
