-- The trombone (type 24): the slide glows; holding it plays the tune and drawing it moves it in and out within its
-- track; letting go pauses the tune; the clock ends the run.
local v = require "steps.virtual_instruments"
v.drawPart("trombone", "Trombone", "Shape/Slide", { -200, 0 })
