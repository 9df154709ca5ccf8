-- options: --game 110
-- One note at a time on a real piano, one note held through the whole game: C4, the first note asked. It answers
-- C4 once, as the note slides in, and C5 an octave up the same way; E4 and G4 it misses, each a wrong try for every
-- time C4 is sung again, until their time is up. Two of four notes right: the run is lost, and no note is counted twice.
local endings = require "steps.endings"
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"
local keys = game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"

local function count(name) return traced("answer", name) end

step "C4 held from the count-down to the end"
waitUntil(keys .. "40-C  -小字1组", 15, "the keyboard")
wait(4) -- the start-up advert and the count-down: the first note comes
local deadline = now() + 60
while #requests("mini/upload_data/") == 0 and now() < deadline do sing "C4:2" end

step "two notes right, each once; lost"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 20, "the report")
expect(count("right") == 2, "C4 and C5, once each: " .. count("right"))
-- Each sung again is a try of its own; held on, one.
expect(count("wrong") >= 2 and count("wrong") <= 6, "E4 and G4, a wrong try for each time C4 is sung: " .. count("wrong"))
expect(text(game .. "/ScorePanel/Text_Score") == "20", "twenty points: " .. text(game .. "/ScorePanel/Text_Score"))
local shown = endings.read()
expect(not shown.won and shown.stars < 3, ("the card: %s, %d stars"):format(shown.won and "won" or "lost", shown.stars))
