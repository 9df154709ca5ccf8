-- options: --game 110
-- One note at a time, a key pressed too late: the first note's time runs out, and its key pressed while it slides
-- away is not judged, so it earns nothing and the next note keeps its whole time.
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"
local keys = game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"

local c4 = keys .. "40-C  -小字1组"

step "the first note runs out"
waitUntil(c4, 15, "the keyboard")
local unlit = find(c4).color
-- Three seconds into the note its key lights up as a hint; when its time is up the light goes out and it slides away.
waitUntil(function() return find(c4).color ~= unlit end, 20, "the hint on the first note's key")
waitUntil(function() return find(c4).color == unlit end, 10, "the first note's time running out")
local answers = #trace("answer")
tap(c4)
wait(0.3)
expect(#trace("answer") == answers, "a key pressed as the note slides away is not judged")
expect(text(game .. "/ScorePanel/Text_Score") == "0", "the late key earns nothing: " .. text(game .. "/ScorePanel/Text_Score"))

step "the next note keeps its whole time"
wait(1.5)
local before = #trace("answer")
tap(keys .. "44-E  -小字1组")
wait(0.3)
local judged = trace("answer")
expect(#judged == before + 1 and judged[#judged].name == "right", "the second note is still asked for and judged right")
