-- Knock the drum, won: the child knocks on five of the six notes; they light on the picture, the dialog counts five
-- of six, and going on reports the question as passed (83 is above its pass rate of 60).
local endings = require "steps.endings"
local knock = require "steps.knock"
local looks = require "steps.looks"

step "open the game; knocking too early"
knock.open()

step "five of six notes"
knock.knock({ 1, 2, 3, 4, 5 }, "knock-drum-won")
expect(text(knock.dialog .. "Content"):find("共需要敲击6次,敲对了5次", 1, true), "the dialog counts: " .. text(knock.dialog .. "Content"))
expect(text(knock.dialog .. "Content"):find("83分", 1, true), "83 points")
looks.check "knock-drum-won-dialog"
screenshot "knock-drum-won-dialog.png"

step "going on reports"
tap(knock.dialog .. "RightButton")
local sent = endings.check(17, "won")
expect(sent:find('resultArr\\":[0]', 1, true), "the question passed: " .. sent)
expect(sent:find('"score":"83"', 1, true) or sent:find('"score":83', 1, true), "83 points reported: " .. sent)
looks.shot "knock-drum-won-end"
