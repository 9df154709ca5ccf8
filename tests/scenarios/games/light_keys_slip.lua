-- options: --game 76
-- Light the black keys with one slip: a group of three too early says "uh-oh", and the group found after it earns
-- nothing. Five of six groups found at the first key is what pressing keys anywhere gets one run in nine, as a key
-- lies in the half of the octave asked for one time in two: the card does not call the run won, and the score of
-- the five groups reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local light = require "steps.light_keys"

light.open()

step "a group of three before the twos are done is wrong"
tap(light.white("45-F   -小字1组"))
wait(0.5)
local uhOh = false
for _, e in ipairs(trace("sound")) do uhOh = uhOh or e.name:find("uhOh", 1, true) ~= nil end
expect(uhOh, "uh-oh is heard")
expect(text(light.score) == "0", "no points: " .. text(light.score))

light.groups("0", "20")
local sent = endings.check(76, "lost", { words = "一次就找对的有5个，共6个" })
expect(sent:find('"score":"50"', 1, true) ~= nil, "fifty points: " .. sent)
looks.check "light_keys_slip_end"
screenshot "light_keys_slip_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
