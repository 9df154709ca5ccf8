-- A dialog with a message and one or two buttons. Callers hand over either
-- {title, content, right button, left button, callback} or {face (1 happy, 2 sad), message, right button,
-- left button, callback}; the callback gets 1 for the right button, 2 for the left.
local Kit = require "Kit"
local UIManager = require "UIManager"

local DialogPanel = {}

-- A button's picture says what it does where its word is a known one; a tick and a turn-back arrow otherwise.
local picture = Kit.buttonPicture

function DialogPanel:OnCreate(root, data)
  data = data or {}
  local size = Kit.size()
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 420 }, Kit.paper)
  local title, content = data[1], data[2]
  -- A face in the title's place: the mascot cheering, or cheering the child on.
  if type(title) == "number" then
    Kit.picture("Title", card, title == 1 and "kit/art/mascot_cheer" or "kit/art/mascot_try", 110, 0, 148)
  else
    Kit.label("Title", card, tostring(title or ""), 580, 70, 48, 0, 140)
  end
  Kit.label("Content", card, tostring(content or ""), 580, 160, 30, 0, 30)
  local callback = data[5]
  local function choose(index)
    UIManager.ClosePanel("DialogPanel")
    if callback then callback(index) end
  end
  local left = data[4]
  if left and left ~= "" then
    Kit.button("LeftButton", card, picture(left, "back"), left, Kit.coral, -150, -140, function() choose(2) end, 240)
  end
  local right = data[3] or "好的"
  local x = (left and left ~= "") and 150 or 0
  Kit.button("RightButton", card, picture(right, "check"), right, Kit.grass, x, -140, function() choose(1) end, 240)
end

return DialogPanel
