-- options: --game 76
-- Light the black keys with one slip: a group of three too early says "uh-oh", and the group found after it earns
-- nothing. Five of six groups found at the first key is what pressing keys anywhere gets one run in nine, as a key
-- lies in the half of the octave asked for one time in two: the card does not call the run won, and the score of
-- the five groups reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelLightenPianoKey(Clone)"
local keys = game .. "/Background/GameArea/Mask/Keyboard/KeyScroll/KeyContent/PianoCom/"
local function white(name) return keys .. "whiteKeyGroup/" .. name end
local function black(name) return keys .. "blackKeyGroup/" .. name end
local score = game .. "/Background/PanelWidget/PanelScore/Text"

local function heard(clip)
  for _, e in ipairs(trace("sound")) do if e.name:find(clip, 1, true) then return true end end
  return false
end

step "three grey octaves and the mascot's first hint"
waitUntil(white("40-C  -小字1组"), 15, "the keyboard")
wait(4) -- the start-up advert has gone
expect(visible(game .. "/Background/GameArea/Piano/two_4"), "a marker over the first group")

step "a group of three before the twos are done is wrong"
tap(white("45-F   -小字1组"))
wait(0.5)
expect(heard("uhOh"), "uh-oh is heard")
expect(text(score) == "0", "no points: " .. text(score))

step "the groups of two black keys"
tap(black("41-C# -小字1组"))
wait(0.5)
expect(text(score) == "0", "found after a wrong press, no points: " .. text(score))
tap(white("52-C    -小字2组"))
wait(0.3)
tap(white("66-D    -小字3组"))
wait(0.5)
expect(text(score) == "20", "twenty points: " .. text(score))

step "the groups of three black keys end the game"
tap(white("45-F   -小字1组"))
wait(0.3)
tap(black("58-F# -小字2组"))
wait(0.3)
tap(white("75-B  -小字3组"))
local sent = endings.check(76, "lost")
expect(sent:find('"score":"50"', 1, true) ~= nil, "fifty points: " .. sent)
expect(sent:find('percentage\\":100', 1, true) ~= nil, "a whole task: " .. sent)
looks.check "light_keys_slip_end"
screenshot "light_keys_slip_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
