-- The band (type 23): the piano starts on the middle slot; the child brings the trumpet up, drops the violin on the
-- piano's slot (the piano goes back to the shelf), brings the guitar and the drums up, taps the guitar's slot to send
-- it back and brings it up again; the clock runs out and the drops are reported, the guitar's twice.
local endings = require "steps.endings"
local band = require "steps.music_synthesis"
local panel = "MusicSynthesisPanel"
local game = band.game(panel)

step "open the band: the piano plays on the middle slot"
band.open("music-synthesis", panel, "Drum")
expect(not exists(band.figure(panel, "Piano")), "the piano starts on the stage, not on the shelf")
expect(#band.players(panel) == 7, "seven slots on the stage")
band.shot "music-synthesis-start"

step "players come up onto the stage"
-- A figure is lifted by a drag that goes up more than sideways; a sideways one scrolls the shelf.
band.drop(panel, "Trumpet", "3-2")
expect(not exists(band.figure(panel, "Trumpet")), "the trumpet left the shelf")

step "the violin takes the piano's slot, and the piano goes back to the front of the shelf"
band.drop(panel, "Violin", "2-2")
waitUntil(band.figure(panel, "Piano"), 3, "the piano back on the shelf")
expect(find(game .. "ScrollPos/AniViewport/Content").childNames[1] == "Piano", "at the front of the shelf")
band.drop(panel, "Guitar", "3-1")
band.drop(panel, "Drum", "2-1")
expect(not exists(band.figure(panel, "Guitar")) and not exists(band.figure(panel, "Drum")), "on the stage")
band.shot "music-synthesis-mid"

step "a tap on the guitar's slot sends it back; it comes up again"
tap(band.slot("3-1"))
waitUntil(band.figure(panel, "Guitar"), 3, "the guitar back on the shelf")
band.drop(panel, "Guitar", "1-1")
expect(not exists(band.figure(panel, "Guitar")), "the guitar on the stage again")
band.shot "music-synthesis-band"

step "the clock runs out"
band.sent("instruments-23", { { "Piano", 0 }, { "Drum", 1 }, { "Guitar", 2 }, { "Violin", 1 }, { "Trumpet", 1 } })
band.endCard "你请了4种乐器上台，一共放了5次！"
endings.check(23, "won")
wait(2) -- the stars land one after another
band.shot "music-synthesis-result"
