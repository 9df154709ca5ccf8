-- The diploma of a finished course: a certificate with the child's name, and a way back.
local Kit = require "Kit"
local UIManager = require "UIManager"

local DiplomaPanel = {}

function DiplomaPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.6 })
  local card = UIKit.image("Card", root, { 760, 520 }, Kit.sun)
  local inner = UIKit.image("Paper", card, { 720, 480 }, Kit.paper)
  Kit.picture("Cap", inner, "trophy", 120, 0, 150)
  Kit.label("Title", inner, "毕业证书", 600, 70, 52, 0, 50)
  local name = data.name or data[1]
  if type(name) ~= "string" or name == "" then name = "小朋友" end
  Kit.label("Name", inner, name .. "，恭喜你学完了整个课程！", 640, 60, 30, 0, -20)
  Kit.stars("Stars", inner, 3, 60, 0, -80)
  Kit.button("CloseButton", inner, "check", "好的", Kit.grass, 0, -170, function()
    UIManager.ClosePanel("DiplomaPanel")
  end, 240)
end

return DiplomaPanel
