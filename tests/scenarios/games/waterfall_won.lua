-- options: --game 116
-- The keyboard waterfall (type 116) won on the screen keys: the curtain rises on its music, the count-down runs, and
-- the notes of both hands fall onto the keys C3 to C5. The child presses three of the five as their blocks reach the
-- keys, in time, and lets the last two pass: three of five passes, and the curtain falls on the end music.
local waterfall = require "steps.waterfall"

waterfall.start("waterfall_start.png")
waterfall.press({ "C4", "E4", "C3" }, "waterfall_mid.png")
waterfall.letPass({ "G3", "G4" })
local sent = waterfall.ended("waterfall_end.png", "won")
expect(sent:find('"completed_status":"0"', 1, true) ~= nil, "three of five passes: " .. sent)
