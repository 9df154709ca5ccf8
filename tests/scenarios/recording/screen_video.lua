-- Screen recording, from the grown-ups' panel: switched on for games, then tried out on its own page. The take
-- films the page (the mascot hops across it) with a tone in the microphone, plays back, goes to the album and is
-- thrown away; the file is an MP4 of the screen, as long as the take, with the tone in it.
local grownUps = require "steps.grown_ups"
local page = "MainCanvas/PanelLayer/ScreenRecordPanel/Card"
local buttons = page .. "/buttons"

step "the page opens from the grown-ups' panel"
wait(4) -- the start-up advert has gone
grownUps.tap("ScreenVideoButton")
waitUntil(function() return visible(buttons .. "/record") end, 10, "the record button")
expectText(page .. "/forGames/label", "游戏录屏：关")
tap(page .. "/forGames")
expectText(page .. "/forGames/label", "游戏录屏：开")
screenshot "screen_video_start.png"

step "a take of three seconds with a tone"
tap(buttons .. "/record")
waitUntil(function() return visible(buttons .. "/stop") end, 5, "recording")
local started = now()
sing "440Hz:1.5"
screenshot "screen_video_recording.png"
sing "440Hz:1.5"
tap(buttons .. "/stop")
local length = now() - started
waitUntil(function() return visible(buttons .. "/play") end, 30, "the take ready")
screenshot "screen_video_result.png"

step "the file is the screen's take"
local path = screenRecording()
expect(path ~= nil, "a recording file")
local facts = videoFacts(path)
expect(facts ~= nil, "a video: " .. tostring(path))
log("recording", facts.seconds, facts.width, facts.height, facts.pictures, facts.toneHz)
expect(facts.videoCodec == "h264" and facts.soundCodec == "aac", "H.264 and AAC")
expect(facts.width == 1334 and facts.height == 750, "the screen's size: " .. facts.width .. "x" .. facts.height)
expect(math.abs(facts.seconds - length) < 0.3, "as long as the take: " .. facts.seconds .. " of " .. length)
expect(math.abs(facts.pictures - 25 * facts.seconds) <= 3, "25 pictures a second: " .. facts.pictures)
expect(math.abs(facts.toneHz - 440) < 15, "the microphone's tone: " .. facts.toneHz)

step "played, kept and thrown away"
tap(buttons .. "/play")
local screen = "MainCanvas/PanelLayer/PlayVideoPanel/screen"
waitUntil(function() return exists(screen) and find(screen).picture end, 5, "the take on the player")
wait(1)
screenshot "screen_video_playing.png"
tap("MainCanvas/PanelLayer/PlayVideoPanel/back")
waitUntil(function() return visible(buttons .. "/save") end, 5, "back on the page")
tap(buttons .. "/save")
waitUntil(function() return #toasts("已保存到相册") > 0 end, 5, "saved")
expect(hostCalls("saveVideoToPhotoAlbum") == 1, "one album save")
tap(buttons .. "/discard")
waitUntil(function() return visible(buttons .. "/record") end, 5, "ready for another take")
expect(screenRecording() == nil, "the take is gone")
tap(page .. "/back")
waitUntil(function() return not exists("MainCanvas/PanelLayer/ScreenRecordPanel") end, 5, "the page closed")
