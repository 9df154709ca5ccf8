-- Knock the drum, won: the child knocks on three of the four notes; they light on the picture, the dialog counts
-- three of four, and going on reports the question as passed (75 is above its pass rate of 60).
local endings = require "steps.endings"
local knock = require "steps.knock"
local looks = require "steps.looks"

step "open the game; knocking too early"
knock.open()

step "three of four notes"
knock.knock({ 1, 2, 3 }, "knock-drum-won")
expect(text(knock.dialog .. "Content"):find("共需要敲击4次,敲对了3次", 1, true), "the dialog counts: " .. text(knock.dialog .. "Content"))
expect(text(knock.dialog .. "Content"):find("75分", 1, true), "75 points")
looks.check "knock-drum-won-dialog"
screenshot "knock-drum-won-dialog.png"

step "going on reports"
tap(knock.dialog .. "RightButton")
local sent = endings.check(17, "won")
expect(sent:find('resultArr\\":[0]', 1, true), "the question passed: " .. sent)
expect(sent:find('"score":"75"', 1, true) or sent:find('"score":75', 1, true), "75 points reported: " .. sent)
looks.shot "knock-drum-won-end"
