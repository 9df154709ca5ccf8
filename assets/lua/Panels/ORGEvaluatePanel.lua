-- The teacher's evaluation of the class, opened over a lesson: how well the class did, from one to three stars.
local Kit = require "Kit"
local UIManager = require "UIManager"

local ORGEvaluatePanel = {}

function ORGEvaluatePanel:OnCreate(root, data)
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 440 }, Kit.paper)
  Kit.label("Title", card, "课堂评价", 580, 60, 36, 0, 150)
  local said = Kit.label("Said", card, "这节课大家学得怎么样？", 580, 50, 28, 0, 90)
  local stars = 0
  local words = { "还要加油", "学得不错", "棒极了" }
  for i = 1, 3 do
    local button = Kit.button("Star" .. i, card, "star", words[i], Kit.sun, (i - 2) * 180, 0, function()
      stars = i
      UIKit.setText(said, words[i])
    end, 160)
    -- As many stars on the button as it gives.
    button:find("Icon"):setActive(false)
    Kit.stars("Stars", button, i, 44, 0, 16)
  end
  Kit.button("DoneButton", card, "check", "完成", Kit.grass, 0, -150, function()
    UIManager.ClosePanel("ORGEvaluatePanel")
    if stars > 0 then PanelManager.Instance():ShowToast(1, "评价已保存") end
  end, 240)
end

return ORGEvaluatePanel
