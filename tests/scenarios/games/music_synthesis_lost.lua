-- The band (type 23), lost: the child brings nobody up onto the stage before the clock runs out. Every drop count
-- of the record is 0 and the end card does not cheer: it asks the child to bring an instrument up.
local endings = require "steps.endings"
local band = require "steps.music_synthesis"
local panel = "MusicSynthesisPanel"

step "open the band and leave the stage as it is"
openCard("games", "music-synthesis")
waitUntil(band.game(panel) .. "ScrollPos/AniViewport/Content", 30, "the figures on the shelf")
wait(10)
band.shot "music-synthesis-lost-mid"

step "the clock runs out with nobody brought up"
waitUntil(endings.card .. "Content", 200, "the end card")
band.endCard "这次没有乐器上台"
endings.check(23, "lost")
band.shot "music-synthesis-lost"
