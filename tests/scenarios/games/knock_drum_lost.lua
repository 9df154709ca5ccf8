-- Knock the drum, lost: the child knocks on one note only; the dialog counts one of six, and going on reports the
-- question as not passed.
local endings = require "steps.endings"
local knock = require "steps.knock"
local looks = require "steps.looks"

step "open the game"
knock.open()

step "one note of six"
knock.knock({ 2 }, "knock-drum-lost")
expect(text(knock.dialog .. "Content"):find("敲对了1次", 1, true), "the dialog counts: " .. text(knock.dialog .. "Content"))
-- Trying again is drawn as going round again, not as the arrow that leaves the game.
expectIcon(knock.dialog .. "LeftButton/Icon", "again")
looks.check "knock-drum-lost-dialog"
screenshot "knock-drum-lost-dialog.png"

step "going on reports a question not passed"
tap(knock.dialog .. "RightButton")
local sent = endings.check(17, "lost")
expect(sent:find('resultArr\\":[1]', 1, true), "the question not passed: " .. sent)
looks.shot "knock-drum-lost-end"
