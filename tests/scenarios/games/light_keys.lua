-- options: --game 76
-- Light the black keys played to its end: the groups of two black keys first, then the groups of three, each found at
-- the first key; the light sweeps over the screen and the score of the six groups reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelLightenPianoKey(Clone)"
local keys = game .. "/Background/GameArea/Mask/Keyboard/KeyScroll/KeyContent/PianoCom/"
local function white(name) return keys .. "whiteKeyGroup/" .. name end
local function black(name) return keys .. "blackKeyGroup/" .. name end
local score = game .. "/Background/PanelWidget/PanelScore/Text"

step "three grey octaves and the mascot's first hint"
waitUntil(white("40-C  -小字1组"), 15, "the keyboard")
wait(4) -- the start-up advert has gone
expect(visible(game .. "/Background/GameArea/Piano/two_4"), "a marker over the first group")
looks.check "light_keys_start"
screenshot "light_keys_start.png"

step "the groups of two black keys"
tap(black("41-C# -小字1组"))
wait(0.5)
expect(text(score) == "10", "ten points: " .. text(score))
tap(white("52-C    -小字2组"))
wait(0.3)
tap(white("66-D    -小字3组"))
wait(0.5)
expect(text(score) == "30", "thirty points: " .. text(score))
looks.check "light_keys_mid"
screenshot "light_keys_mid.png"

step "the groups of three black keys end the game"
tap(white("45-F   -小字1组"))
wait(0.3)
tap(black("58-F# -小字2组"))
wait(0.3)
tap(white("75-B  -小字3组"))
local sent = endings.check(76, "won")
expect(sent:find('"score":"60"', 1, true) ~= nil, "sixty points: " .. sent)
expect(sent:find('percentage\\":100', 1, true) ~= nil, "a whole task: " .. sent)
looks.check "light_keys_end"
screenshot "light_keys_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
