-- Taiko, won: the child strikes all ten notes as they reach the circle, the first with a quick tap lifted at once,
-- the double note with two fingers on the centre and the rim; every note is Perfect, the grade is SSS, and going on reports the play as passed.
local endings = require "steps.endings"
local taiko = require "steps.taiko"
local looks = require "steps.looks"

step "open the game from the games shelf"
local start = taiko.open()
looks.check "taiko-won-start"
screenshot "taiko-won-start.png"

step "strike every note on time"
taiko.strike(start, "taiko-won", 1)
taiko.result()
looks.check "taiko-won-result"
screenshot "taiko-won-result.png"
expectText(taiko.panel .. "Score/PassText", "30")
expectText(taiko.panel .. "Score/PassText/Level", "SSS")
expectText(taiko.panel .. "ResultScorePanel/Perfect/Percentage", "100%")
expectText(taiko.panel .. "ResultScorePanel/Miss/Percentage", "0%")
expectText(taiko.panel .. "ResultScorePanel/MaxCombo", "10")
expect(visible(taiko.panel .. "BGs/PassBG"), "the passed look")

step "going on reports the play"
tap(taiko.panel .. "Buttons/PassBtns/ContinueBtn")
local sent = endings.check(42, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
for _, part in ipairs({ 'perfectCount\\":10', 'missCount\\":0', 'comboCount\\":10', 'percentage\\":\\"100\\"' }) do
  expect(sent:find(part, 1, true), part .. " in " .. sent)
end
