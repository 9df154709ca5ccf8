-- Rhythm creation, lost: the child puts nothing on the grid and the clock runs out. The game reports how long it
-- lasted, as every run does, and the end card does not cheer a grid without music: it asks for an instrument on it.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelRhythmCreation_Mono(Clone)/Background/"
local grid = game .. "GameArea/PanelNoteAera/PanelOperationArea/"

step "open rhythm creation and leave the grid empty"
openCard("games", "rhythm-creation")
waitUntil(grid .. "15/Cell_0", 15, "the grid of sixteen columns")
wait(10)
looks.check "rhythm-creation-empty"
screenshot "rhythm-creation-empty.png"

step "the clock runs out on an empty grid"
waitUntil(function() return text(game .. "PanelWidget/PanelCountDown/TextCountDown") == "00:00" end, 80, "the end")
endings.check(56, "lost")
looks.check "rhythm-creation-lost"
screenshot "rhythm-creation-lost.png"
