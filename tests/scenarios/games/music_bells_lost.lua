-- The band (type 72), lost: the child brings nobody up onto the stage before the clock runs out. Every drop count
-- of the record is 0 and the end card does not cheer: it asks the child to bring an instrument up.
local band = require "steps.music_synthesis"
band.nobodyUp("music-bells", "MusicSynthesis_PressClockPanel", 72)
