-- The little band stage (type 100, the image-frame look): the players' pictures come with the material and turn
-- while they play. The child brings three players up, pauses and plays on, drops the drums on the piano's slot (the
-- piano goes back), taps the guitar's slot and brings the piano up again; the clock runs out and the drops are
-- reported.
local endings = require "steps.endings"
local band = require "steps.music_synthesis"
local panel = "MusicSynthesisPanel"
local game = band.game(panel)

step "open the little stage: every player waits on the shelf"
band.open("music-stage", panel, "Piano")
expect(#find(game .. "ScrollPos/AniViewport/Content").childNames == 4, "four players on the shelf")
waitUntil(function() return find(band.figure(panel, "Piano") .. "/Body").picture end, 10, "the piano player's picture")
band.shot "music-stage-start"

step "players come up"
band.drop(panel, "Guitar", "3-1")
band.drop(panel, "Violin", "1-2")
band.drop(panel, "Piano", "2-1")
expect(not exists(band.figure(panel, "Piano")) and not exists(band.figure(panel, "Guitar")), "on the stage")
band.shot "music-stage-mid"

step "a pause holds the band; play goes on"
tap "GameShowScene/PlayCtrl"
wait(1)
local before = text(game .. "TimeImg/Text")
wait(2)
expect(text(game .. "TimeImg/Text") == before, "the clock stands while paused: " .. tostring(before))
tap "GameShowScene/PlayCtrl"
wait(1.5)

step "the drums take the piano's slot; a tap sends the guitar back; the piano comes up again"
band.drop(panel, "Drum", "2-1")
waitUntil(band.figure(panel, "Piano"), 3, "the piano back on the shelf")
tap(band.slot("3-1"))
waitUntil(band.figure(panel, "Guitar"), 3, "the guitar back on the shelf")
band.drop(panel, "Piano", "1-1")
expect(not exists(band.figure(panel, "Piano")), "the piano on the stage again")

step "the clock runs out"
band.sent("instruments-100", { { "Piano", 2 }, { "Drum", 1 }, { "Guitar", 1 }, { "Violin", 1 } })
band.endCard "你请了4种乐器上台，一共放了5次！"
endings.check(100, "won")
wait(2)
band.shot "music-stage-result"
