-- A medal won in a practice: 2 is what to do once the child has seen it, 3 the medal's picture.
local Kit = require "Kit"
local UIManager = require "UIManager"

local MedalDialogPanel = {}

function MedalDialogPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.6 })
  local card = UIKit.image("Card", root, { 600, 460 }, Kit.paper)
  Kit.picture("Medal", card, "trophy", 160, 0, 100)
  Kit.label("Message", card, "你得到了一枚奖章！", 540, 60, 36, 0, -30)
  Kit.button("OkButton", card, "check", "好的", Kit.grass, 0, -150, function()
    UIManager.ClosePanel("MedalDialogPanel")
    if type((data[2] or data["2"])) == "function" then (data[2] or data["2"])() end
  end, 240)
end

return MedalDialogPanel
