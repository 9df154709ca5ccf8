-- One picture at a time with the material's own pictures (type 115), when the pictures stop coming once the game
-- has begun: Do's star, already had, still shows for both Dos; every beat whose picture cannot be had is passed
-- over rather than waited for, and the run ends with one report.
local single = require "steps.single_picture"
local report = require "steps.report"

step "open the game"
openCard("games", "single-picture-url")
waitUntil(single.game .. "/Keyboard", 20, "the keyboard")
single.waitForPlay()
single.useKeyboard()

step "Do twice, and then no more pictures"
single.await("star_do", "the first star")
serverFault("/files/games/single-picture-url/", "fail", -1)
tap(single.key.C4)
single.await("star_do", "the second star")
tap(single.key.C4)
local sent = report.sentOnce()
expectText(single.score, "20")
expect(sent:find('"completed_status":"0","game_id":"115"', 1, true), "the game's own report: " .. sent)
