-- options: --game 48
-- Guard the beach, lost: the child plays nothing; the first group of crabs walks up to the guards and the game is
-- failed there, with none of the beats answered.
local endings = require "steps.endings"
local looks = require "steps.looks"
local bounce = require "steps.bounce"

step "silence while the crabs march"
bounce.waitForGroup(0)
local card = bounce.endCard(40)
looks.check "bounce-lost"
screenshot "bounce-lost.png"
expect(card:find("怪兽冲到了卫兵那里，打退了0组，共5组", 1, true) ~= nil, "the card says the crabs got through: " .. card)

step "the result reached the server once"
local sent = endings.check(48, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "failed: " .. sent)
expect(sent:find('\\"percentage\\":0,', 1, true), "nothing answered: " .. sent)
