-- options: --game 76
-- Light the black keys played to its end: the groups of two black keys first, then the groups of three, each found at
-- the first key; the light sweeps over the screen and the score of the six groups reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local light = require "steps.light_keys"

light.open()
looks.check "light_keys_start"
screenshot "light_keys_start.png"

step "left alone, the mascot flies to point at the first group, clear of the way back"
waitUntil(function() return visible(light.game .. "/Background/GameArea/Lolo/Image") end, 20, "the mascot pointing")
wait(1)
looks.check "light_keys_pointing"
screenshot "light_keys_pointing.png"

light.groups("10", "30", function()
  looks.check "light_keys_mid"
  screenshot "light_keys_mid.png"
end)
local sent = endings.check(76, "won")
expect(sent:find('"score":"60"', 1, true) ~= nil, "sixty points: " .. sent)
expect(sent:find('percentage\\":100', 1, true) ~= nil, "a whole task: " .. sent)
looks.check "light_keys_end"
screenshot "light_keys_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
