-- options: --game 109
-- Play along (type 109) on the single staff with the screen keys, left alone: each of the fourteen notes of
-- "Twinkle" turns wrong as it passes the cursor, and the rests (the dog between the bars) are no notes to miss:
-- the child is told of fourteen wrong notes and sees fourteen.
local playAlong = require "steps.play_along"
local endings = require "steps.endings"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"

step "the score runs by untouched"
waitUntil(game .. "/MaskPanel", 15, "the game")
playAlong.waitForPlay(game)
waitUntil(function() return visible(endings.card .. "Content") end, 40, "the end card")
endings.check(109, "lost", { words = "弹对了0个音，一共14个" })

step "only the notes were judged"
local judged = trace("answer")
local shown = {}
for _, e in ipairs(judged) do shown[#shown + 1] = e.name .. " " .. e.text end
expect(#judged == 14, "fourteen notes judged, not the rests: " .. table.concat(shown, "; "))
for _, e in ipairs(judged) do expect(e.name == "wrong", "an untouched note judged wrong: " .. e.text) end
