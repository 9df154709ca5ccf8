-- options: --game 48
-- Guard the beach, won: each orange group of crabs is answered on the guitar, the three open strings, the chord of
-- all three and the A on the third string; every group is knocked away, and the game is passed once the song's
-- time is over.
local endings = require "steps.endings"
local looks = require "steps.looks"
local bounce = require "steps.bounce"

step "the first crab comes out of the sea"
bounce.waitForGroup(0)
wait(1)
looks.check "bounce-start"
screenshot "bounce-start.png"

step "a note for each single crab, a strum for the chord"
bounce.answerTheSong(nil, function(i)
  if i == 1 then
    looks.check "bounce-mid"
    screenshot "bounce-mid.png"
  end
end)

step "passed once the song is over"
local card = bounce.endCard()
looks.check "bounce-won"
screenshot "bounce-won.png"
expect(card:find("打退了全部5组怪兽", 1, true) ~= nil, "the card says every group was knocked away: " .. card)

step "the result reached the server once"
local sent = endings.check(48, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('\\"percentage\\":1,', 1, true) and sent:find('\\"ReplayNum\\":0', 1, true), "the record: " .. sent)
