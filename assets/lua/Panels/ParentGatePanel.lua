-- The parent gate before what only a grown-up should do: the ring's handle dragged one turn round, anticlockwise.
-- `data.after` runs once the gate is passed; closing the panel goes back without it.
local Kit = require "Kit"
local UIManager = require "UIManager"

local ParentGatePanel = {}

function ParentGatePanel:OnCreate(root, data)
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 520 }, Kit.paper)
  Kit.iconLabel("Title", card, "lock", "家长验证", 580, 60, 44, 0, 200)
  Kit.label("TitleEn", card, "For grown-ups", 580, 34, 26, 0, 156)
  Kit.label("Hint", card, "按住圆点，逆时针转一圈", 580, 40, 28, 0, 110)
  Kit.label("HintEn", card, "Hold the dot and turn it once round", 580, 34, 24, 0, 72)
  local gate = UIKit.create("ui/controls/circle_gate.lua", card)
  gate.name = "Gate"
  UIKit.place(gate, 0, -60)
  gate:get("CircleSlier").successCallBack = function()
    UIManager.ClosePanel("ParentGatePanel")
    if type(data) == "table" and type(data.after) == "function" then data.after() end
  end
  Kit.button("CloseButton", card, "back", "返回 Back", Kit.coral, 220, -200,
             function() UIManager.ClosePanel("ParentGatePanel") end, 160)
end

return ParentGatePanel
