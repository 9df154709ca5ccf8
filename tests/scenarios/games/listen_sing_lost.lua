-- also: --mic-font /usr/share/sounds/sf2/FluidR3_GM.sf2
-- Listen and sing, lost: the child sings every note of both groups wrong; each group is marked red, hears its
-- keep-trying tip and scores nothing, and the round is reported not passed. Played again in a sampled choir's voice, whose
-- release rings through each short rest far over the game's end-of-tone volume.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/ListenSingGameLayer(Clone)/"

step "open listen and sing"
openCard("games", "listen-sing")

step "every note of the first group sung wrong"
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 1 end, 30, "the turn prompt")
sing "A5:0.6 -:0.3 A5:0.6 -:0.3 A5:0.6 -:0.3 A5:0.6 -:0.3 A5:0.6 -:0.3"
expectText(game .. "scoreBg/Text", "0")
looks.check "listen-sing-wrong"
screenshot "listen-sing-wrong.png"

step "and the last group"
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 2 end, 20, "the second turn prompt")
sing "B5:0.6 -:0.3 B5:0.8 -:0.3"
expectText(game .. "scoreBg/Text", "0")
waitUntil(function() return exists("Content") and text("Content"):find("没有唱对", 1, true) ~= nil end, 8,
          "the end dialog, which says the notes were not sung right: the game has no clock")
local sent = endings.check(113, "lost", { score = text(game .. "scoreBg/Text") })
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
