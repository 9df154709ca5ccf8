-- options: --developer
-- The latency panel, from the developer panel's button: it steps the audio-event delay, restores it to no delay
-- while none is stored (never to -1), and closes.
local panel = require "steps.panel"
local band = "AudioDelayTest/Band/Gui"

step "the button adds the panel over the page"
panel.open()
panel.tap("延迟测试")
waitUntil(function() return visible(band .. "/+0.05") end, 5, "the latency panel")
expect(text(band .. "/Status"):find("当前 audioDelay = ", 1, true), text(band .. "/Status"))
-- Below the corners' buttons: the page's back button stays whole beside it.
local b, back = find("AudioDelayTest/Band").rect, find("BLETest/Back").rect
expect(back[2] >= b[2] + b[4] or back[1] + back[3] <= b[1], "the band is clear of the page's back button")
screenshot "audio-delay-panel.png"

step "the screen behind is shaded and still in reach"
-- The band's edges cut through the page's controls; the shade over the whole screen sets them under the band.
local shade, size = find("AudioDelayTest/Shade"), screenSize()
expect(shade and visible("AudioDelayTest/Shade"), "a shade between the band and the screen behind")
local r = shade.rect
expect(r[1] <= 0 and r[2] <= 0 and r[1] + r[3] >= size[1] and r[2] + r[4] >= size[2],
       "the shade covers the whole screen: " .. table.concat(r, ", "))
panel.tap("课堂测试 testg")
waitUntil(function() return exists("testg") end, 10, "the page's button under the shade opened its scene")
expect(visible(band .. "/+0.05"), "the latency panel stays over the next scene")

step "a step up and back, and the restore with no stored delay"
tap(band .. "/+0.05")
waitUntil(function() return #toasts("已设置时延(") > 0 end, 5, "the toast")
tap(band .. "/还原默认值")
frames(3)
local said = toasts("已设置时延(")
expect(said[#said]:find("已设置时延(0)", 1, true), "restored to no delay, not -1: " .. said[#said])
expect(text(band .. "/Status"):find("audioEventDelay=0", 1, true), text(band .. "/Status"))

step "it closes"
tap(band .. "/关闭")
waitUntil(function() return not exists("AudioDelayTest") end, 5, "the panel closed")
