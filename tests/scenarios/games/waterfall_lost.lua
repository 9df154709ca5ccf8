-- options: --game 116
-- The keyboard waterfall (type 116) lost: the child plays only the first two notes and lets the other three pass;
-- two of five is not enough, and the result says so once the end music has played.
local waterfall = require "steps.waterfall"

waterfall.start("waterfall_lost_start.png")
waterfall.press({ "C4", "E4" })
waterfall.letPass({ "C3", "G3", "G4" })
local sent = waterfall.ended("waterfall_lost_end.png", "lost")
expect(sent:find('"completed_status":"1"', 1, true) ~= nil, "two of five does not pass: " .. sent)
