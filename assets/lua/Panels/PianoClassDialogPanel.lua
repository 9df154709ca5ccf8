-- The result dialog of the piano games: a face, a message and one or two buttons. Data: {1: face (1 happy, 2 sad),
-- 2: message, 3: right button, 4: left button, 5: callback(index)}; the right button is 1, the left 2 ("again").
local Kit = require "Kit"
local UIManager = require "UIManager"

local PianoClassDialogPanel = {}

function PianoClassDialogPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 440 }, Kit.paper)
  Kit.picture("Face", card, data[1] == 2 and "kit/art/mascot_try" or "piano", 120, 0, 130)
  Kit.label("Content", card, tostring(data[2] or ""), 580, 120, 30, 0, 20)
  local function choose(index)
    UIManager.ClosePanel("PianoClassDialogPanel")
    if data[5] then data[5](index) end
  end
  local left = data[4]
  if left and left ~= "" then
    Kit.button("LeftButton", card, "again", left, Kit.sky, -150, -140, function() choose(2) end, 240)
  end
  Kit.button("RightButton", card, "next", data[3] or "继续", Kit.grass, (left and left ~= "") and 150 or 0, -140,
             function() choose(1) end, 240)
end

return PianoClassDialogPanel
