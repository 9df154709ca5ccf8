-- The bell band (type 72): the low bell starts on the front table; the child drops the celesta bell on it (the low
-- bell goes back), brings the music-box bell and the glockenspiel bell up and taps a table to send its bell back; the
-- clock runs out. Its record names mode 0 and no game id, as the game reads its data's shape.
local endings = require "steps.endings"
local band = require "steps.music_synthesis"
local panel = "MusicSynthesis_PressClockPanel"
local game = band.game(panel)

step "open the bell band"
band.open("music-bells", panel, "Mi")
expect(not exists(band.figure(panel, "Do")), "the low bell starts on a table")
expect(#band.players(panel) == 4, "four tables")
band.shot "music-bells-start"

step "bells come up; the celesta bell takes the low bell's table"
band.drop(panel, "La", "3-1")
waitUntil(band.figure(panel, "Do"), 3, "the low bell back on the shelf")
band.drop(panel, "Sol", "1-2")
band.drop(panel, "Mi", "1-1")
band.shot "music-bells-mid"

step "a tap on the music-box bell's table sends it back"
tap(band.slot("1-2"))
waitUntil(band.figure(panel, "Sol"), 3, "the music-box bell back on the shelf")

step "the clock runs out"
band.sent("instruments-72", { { "Do", 0 }, { "Mi", 1 }, { "Sol", 1 }, { "La", 1 } })
band.endCard "你请了3种乐器上台，一共放了3次！"
endings.check(72, "won")
wait(2)
band.shot "music-bells-result"
