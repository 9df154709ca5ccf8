-- options: --game 109
-- Play along (type 109) on the single staff with the screen keys: the first bar played right, then the again
-- button starts the tune over and the child plays nothing more. The card counts the run it ends: none of the
-- fourteen notes right, not the notes played before the tune began again.
local playAlong = require "steps.play_along"
local endings = require "steps.endings"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"

step "the first bar, then the tune again from the start"
waitUntil(game .. "/MaskPanel", 15, "the game")
playAlong.waitForPlay(game)
playAlong.playKeys(game, { "C4", "C4", "G4", "G4" })
expectText(game .. "/ScoreBg/ScoreText", "40")
tap(game .. "/Controls/AgainButton")
waitUntil(function() return find(game .. "/ScoreBg/ScoreText").text == "0" end, 5, "the count to start again")

step "left alone to the end"
waitUntil(function() return visible(endings.card .. "Content") end, 40, "the end card")
endings.check(109, "lost", { words = "弹对了0个音，一共14个" })
