-- options: --developer --edition main
-- The latency panel stays over every screen, so it follows the screen when it turns: opened on the home screen of
-- the edition held upright, it keeps every button whole on the screen over a score screen that turns to landscape,
-- and again when the child leaves it and the screen turns upright.
local panel = require "steps.panel"
local band = "AudioDelayTest/Band"
local buttons = { "+0.05", "-0.05", "还原默认值", "清除时延", "关消音", "开消音", "关闭" }

local function wholeOnScreen(how)
  frames(3)
  local size = screenSize()
  expect((size[1] > size[2]) == (how == "landscape"), how .. ": " .. size[1] .. " x " .. size[2])
  local function inside(path)
    local r = find(path).rect
    expect(r[1] >= 0 and r[2] >= 0 and r[1] + r[3] <= size[1] and r[2] + r[4] <= size[2],
           ("%s, %s: %.0f, %.0f, %.0f x %.0f on a screen %d x %d"):format(how, path, r[1], r[2], r[3], r[4], size[1],
                                                                          size[2]))
  end
  inside(band)
  inside(band .. "/Gui/Status")
  for _, words in ipairs(buttons) do inside(band .. "/Gui/" .. words) end
  for _, finding in ipairs(look()) do
    local ours = finding.path:find("AudioDelayTest", 1, true)
    expect(not ours or finding.fault == "overlap", ("%s: %s %s %s"):format(how, finding.fault, finding.path,
                                                                           finding.detail or ""))
  end
end

step "opened upright, over the home screen"
panel.open()
panel.tap("延迟测试")
waitUntil(function() return visible(band .. "/Gui/+0.05") end, 5, "the latency panel")
tap "BLETest/Back"
waitUntil(function() return not exists("BLETest") end, 10, "the developer panel closed")
wholeOnScreen("upright")
screenshot "audio-delay-upright.png"

step "a score screen turns the screen to landscape under it"
openCard("practice", "showcase")
waitUntil("NotationShowcase/back", 15, "the score screen")
wait(1)
wholeOnScreen("landscape")
screenshot "audio-delay-landscape.png"

step "back home, upright again; its buttons still work"
tap "NotationShowcase/back"
waitUntil(function() return visible(panel.home) end, 10, "the home screen")
wait(1)
wholeOnScreen("upright")
tap(band .. "/Gui/+0.05")
waitUntil(function() return #toasts("已设置时延(") > 0 end, 5, "the toast")
tap(band .. "/Gui/关闭")
waitUntil(function() return not exists("AudioDelayTest") end, 5, "the panel closed")
