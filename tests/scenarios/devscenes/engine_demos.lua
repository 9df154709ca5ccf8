-- options: --developer
-- The engine demos, from the developer panel: the hero leaves a cube a frame, the space key turns it, the marker
-- row stands where it was put, the UI manager lays the line and the two panels out; the video page opens a lesson
-- video and plays it three seconds later.
local looks = require "steps.looks"
local panel = require "steps.panel"
local gui = "EngineDemos/Gui"

local function cubes() return tonumber((text(gui .. "/Cubes") or ""):match("(%d+)")) or 0 end

step "the hero walks and leaves its trail"
panel.open()
panel.tap("引擎小演示")
waitUntil(function() return visible(gui .. "/S_ModelArray") end, 10, "the engine demos")
local first = cubes()
frames(10)
expect(cubes() >= first + 10, "a cube a frame")
expect((text(gui .. "/Cubes") or ""):find("朝向 0°", 1, true), "heading ahead")
pressKey "space"
wait(1)
expect((text(gui .. "/Cubes") or ""):find("朝向 90°", 1, true), "the space key turns it: " .. text(gui .. "/Cubes"))
tap(gui .. "/S_ModelArray")
wait(0.5)
expect(exists("HeroWorld/Markers/dddd_4"), "five marker cubes")
expect(not exists("HeroWorld/Markers/dddd_5"), "and no more")

step "the line and the two panels"
expect(exists("EngineDemos/Canvas/line"), "the line")
local low, high = find("EngineDemos/Canvas/go").rect, find("EngineDemos/Canvas/go1").rect
local function y(r) return r.y or r[2] end
expect(y(low) < y(high), "go below go1")
screenshot "engine-demos.png"
tap "EngineDemos/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")

step "the video page plays a lesson video"
panel.tap("视频播放")
waitUntil(function() return (text("PlayVideo/Gui/Said") or ""):find("开始播放", 1, true) end, 15, "the video playing")
wait(1)
looks.check "play-video"
screenshot "play-video.png"
