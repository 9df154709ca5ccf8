-- options: --game 75
-- Animals onto the piano's registers, with a wrong drop: a tune in the middle, the hippo tried first (uh-oh, home),
-- then the sheep dances on the middle keys; the hippo takes the low tune and the bird the high one. Three right
-- drops of four: 30 points, 75 per cent, reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelDragAnim(Clone)/Background/"

local function dropOn(animal, area)
  local r = find(game .. "GameArea/Piano/" .. area).rect
  drag(game .. "GameArea/Anims/" .. animal, { r[1] + r[3] / 2, r[2] + r[4] / 2 }, 0.5)
  wait(0.5)
end

step "the animals and the piano"
waitUntil(game .. "GameArea/Anims/sheep", 15, "the animals")
wait(1.5)
looks.check "piano-animals-start"
screenshot "piano-animals-start.png"

step "the middle tune: the hippo is wrong, the sheep dances"
dropOn("hippo", "bassArea")
expect(exists(game .. "GameArea/Anims/hippo"), "the hippo went home")
dropOn("sheep", "altoArea")
expect(visible(game .. "GameArea/Piano/altoArea/sheep/dance"), "the sheep dances on the middle keys")
expectText(game .. "PanelWidget/PanelScore/Text", "10")
looks.check "piano-animals-mid"
screenshot "piano-animals-mid.png"

step "the low tune for the hippo, the high one for the bird"
waitUntil(function() return exists(game .. "GameArea/Anims/sheep") end, 10, "the sheep comes home after its dance")
wait(0.5)
dropOn("hippo", "bassArea")
waitUntil(function() return exists(game .. "GameArea/Anims/hippo") end, 10, "the hippo comes home after its dance")
wait(0.5)
dropOn("bird", "highArea")

step "the end card"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 15, "the end card")
wait(2)
local card = text("GameShowScene/GameOverPanel/Card/Content")
looks.check "piano-animals-result"
screenshot "piano-animals-result.png"
expect(card:find("放错了1次", 1, true) ~= nil, "the card tells of the wrong drop: " .. card)

step "the result reached the server once"
local sent = endings.check(75, "won")
expect(sent:find('"score":"30"', 1, true), "30 points: " .. sent)
expect(sent:find('\\"percentage\\":75,\\"game_type\\":75,\\"dragNum\\":4,\\"wrongNum\\":1', 1, true), "the record: " .. sent)
