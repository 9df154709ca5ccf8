-- After a filmed game: the take is kept or taken again, and the points it earned fly to the total. Data: { [1] =
-- record again, [4] = finish } (functions). The host finds "Integral" and "BG" (each with a "Text") to show the points.
local Kit = require "Kit"
local UIManager = require "UIManager"

local VideoCaptureResultPanel = {}

function VideoCaptureResultPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 660, 440 }, Kit.paper)
  Kit.picture("Face", card, "film", 110, 0, 120)
  Kit.label("Message", card, "录好啦！要保存这一段吗？", 600, 70, 34, 0, 20)
  local integral = UIKit.image("Integral", root, { 200, 88 }, Kit.sun)
  UIKit.place(integral, 560, 300)
  Kit.picture("Star", integral, "star", 56, -56, 0)
  Kit.label("Text", integral, "0", 110, 64, 36, 30, 0)
  local bg = UIKit.image("BG", root, { 160, 80 }, Kit.berry)
  UIKit.place(bg, 0, 240)
  Kit.label("Text", bg, "0", 140, 64, 36, 0, 0)
  local function choose(key)
    UIManager.ClosePanel("VideoCaptureResultPanel")
    local fn = data[key] or data[tostring(key)]
    if type(fn) == "function" then fn() end
  end
  Kit.button("AgainButton", card, "again", "重录", Kit.sky, -150, -140, function() choose(1) end, 240)
  Kit.button("DoneButton", card, "check", "保存", Kit.grass, 150, -140, function() choose(4) end, 240)
end

return VideoCaptureResultPanel
