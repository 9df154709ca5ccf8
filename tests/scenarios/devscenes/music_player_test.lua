-- options: --developer
-- The host music player's test page, from the developer panel: the buttons drive the host's player through the
-- built-in song list, the queries say what it answers, and a word that is not a number makes no call.
local looks = require "steps.looks"
local panel = require "steps.panel"
local page = "TestMusicPlayer/Gui"

local function say(words)
  tap(page .. "/Input")
  for _ = 1, 6 do pressKey "backspace" end
  typeText(words)
end

local function asked(button, answer)
  tap(page .. "/" .. button)
  expectText(page .. "/Said", answer)
end

step "the panel's button opens the page, upright"
panel.open()
panel.tap("音乐播放测试")
waitUntil(function() return visible(page .. "/播放") end, 10, "the music player page")
wait(0.3)
expect(screenSize()[1] < screenSize()[2], "upright")
looks.check "music-player"
screenshot "music-player.png"

step "play, and the host's player plays the first song"
tap(page .. "/播放")
waitUntil(function() return hostCalls("play") >= 1 end, 5, "the host's play")
wait(1)
asked("在播放吗", "IsPlaying = True")
asked("第几首", "GetCurrentIndex = 0")

step "a song by its number, then the next"
say "3"
tap(page .. "/播放第几首")
asked("第几首", "GetCurrentIndex = 3")
tap(page .. "/下一首")
asked("第几首", "GetCurrentIndex = 4")

step "a word that is not a number calls nothing"
local before = hostCalls("playWithIndex")
say "x"
tap(page .. "/播放第几首")
expectText(page .. "/Said", "不是整数：x")
expect(hostCalls("playWithIndex") == before, "no call for it")

step "pause, and the speaker's icon switches"
tap(page .. "/暂停")
asked("在播放吗", "IsPlaying = False")
tap("TestMusicPlayer/Speaker")
screenshot "music-player-paused.png"
tap(page .. "/释放")
waitUntil(function() return hostCalls("free") >= 1 end, 5, "the player freed")
