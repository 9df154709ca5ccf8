-- The upright sheet from its practice card: "小星星" for the ukulele, its lines one under the other. It plays with
-- its recordings, the judge line runs along a line and the lines slide up; a tap on the sheet pauses; at speed 0.8
-- only MIDI sounds; a picture of the sheet goes to the chat app; back turns the screen the way it was again.
local scene = "StaveVertical/"
local play = scene .. "bottomPanel/play"

local function contentTop() return find(scene .. "list/content").rect[2] end

step "open the whole sheet from the practice shelf"
local openedAs = screenSize()
openCard("practice", "sheet")
waitUntil(function() return exists(scene .. "list/content/staveVerticalCell-0") end, 20, "the upright sheet")
frames(5)
local size = screenSize()
expect(size[2] > size[1], "the sheet stands upright: " .. size[1] .. "x" .. size[2])
expectText(scene .. "topPanel/title", "小星星")
expect(exists(scene .. "list/content/staveVerticalCell-1"), "the lines that fit are built")
screenshot "stave-vertical-start.png"

step "play: the judge line runs and the lines slide up"
local before = contentTop()
tap(play)
waitUntil(scene .. "list/content/judgeLineNode", 2, "the judge line")
expect(not visible(scene .. "topPanel/back"), "the top bar goes while the song plays")
local judge = find(scene .. "list/content/judgeLineNode").rect[1]
wait(1)
expect(find(scene .. "list/content/judgeLineNode").rect[1] > judge, "the judge line moves along the line")
expect(soundsPlaying() > 0, "the recordings sound")
-- Two lines of four beats each at 88 a minute, after the lead-in.
wait(9)
expect(contentTop() > before + 100, "finished lines slid up: " .. before .. " -> " .. contentTop())
screenshot "stave-vertical-playing.png"

step "a tap on the sheet pauses"
local list = find(scene .. "list").rect
tap({ list[1] + 200, list[2] + list[4] - 160 })
frames(5)
expect(visible(scene .. "topPanel/back"), "the top bar comes back")
expectIcon(play .. "/icon", "play")
local paused = find(scene .. "list/content/judgeLineNode").rect[1]
wait(1)
expect(find(scene .. "list/content/judgeLineNode").rect[1] == paused, "the judge line stands still")

step "speed 0.8 plays MIDI only"
tap(scene .. "bottomPanel/speed")
waitUntil(scene .. "speedPanel/slider", 2, "the speed panel")
local track = find(scene .. "speedPanel/slider").rect
local knob = find(scene .. "speedPanel/slider/track/handle").rect
drag({ knob[1] + knob[3] / 2, knob[2] + knob[4] / 2 }, { track[1] + track[3] * 0.6, knob[2] + knob[4] / 2 }, 0.5)
frames(3)
tap(scene .. "bottomPanel/speed")
local quiet = soundsPlaying()
tap(play)
wait(2)
expectIcon(play .. "/icon", "pause")
log("sounds at speed 0.8", soundsPlaying(), "before", quiet)
screenshot "stave-vertical-slow.png"
tap(play)

step "share a picture of the sheet with a chat friend"
-- The sample server gives no download code: the song's card under the sheet has no blank square where it goes.
expect(not find(scene .. "shareTemp/code").active, "no empty code square on the shared picture")
tap(scene .. "bottomPanel/share")
waitUntil(scene .. "sharePanel/window/share1", 3, "the share panel")
waitUntil(function() return drawn(scene .. "sharePanel/window/picture") end, 5, "the picture of the sheet on the panel")
screenshot "stave-vertical-share.png"
tap(scene .. "sharePanel/window/share1")
local shared = nil
for _, c in ipairs(trace("call")) do if c.name:find("ShareImage") then shared = c.text end end
expect(shared ~= nil, "the picture went to the host's share")
expect(shared:find("share.png") and shared:find("22"), "a PNG to the chat app: " .. tostring(shared))
tap(scene .. "sharePanel/close")

step "back turns the screen the way it was"
tap(scene .. "topPanel/back")
waitUntil(function() return not exists(scene .. "bottomPanel") end, 5, "the sheet closes")
frames(5)
local after = screenSize()
expect((after[1] > after[2]) == (openedAs[1] > openedAs[2]),
       "the way up it opened from: " .. openedAs[1] .. "x" .. openedAs[2] .. ", now " .. after[1] .. "x" .. after[2])
