-- options: --game 81
-- Catch the monsters, won: every monster that lands on a hand is caught by letting go of that hand; ten points a
-- monster, and the caught share of all monsters of the song is reported.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "HandCatchMonsterPanel"
local lanes = { "Buttons/Button0", "Buttons/Button1" }

step "the monsters start to fall after the count-down"
pc.start(game, "BeatOriPos", "hand-catch-start")

step "every monster caught"
local caught, came = pc.play(game, { container = "BeatOriPos", lineY = 170, lanes = lanes,
                                     shot = { after = 6, name = "hand-catch-mid" } })
expect(came == 12, "twelve monsters came: " .. came)

step "the end card"
local card = pc.endCard "hand-catch-won"
expect(not visible(game .. "VoiceTips"), "the listen-again button waits under the card")
expect(card:find("接住了12个小怪兽", 1, true) ~= nil, "the card says all were caught: " .. card)
expectText(game .. "PanelWidget/PanelScore/Text", "120")

step "the result reached the server once"
local sent = endings.check(81, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"100"', 1, true), "all of them: " .. sent)
expect(sent:find('\\"correctNoteNum\\":12,\\"wrongNoteNum\\":0,\\"missNote\\":0', 1, true), "the counts: " .. sent)
expect(sent:find('\\"game_type\\":81', 1, true) and sent:find('\\"percentage\\":100', 1, true), "the record: " .. sent)
