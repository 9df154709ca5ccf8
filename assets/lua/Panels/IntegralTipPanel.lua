-- The points a learner just earned: a star with "+N" that goes away by itself.
local Kit = require "Kit"
local UIManager = require "UIManager"

local IntegralTipPanel = {}

function IntegralTipPanel:OnCreate(root, data)
  data = data or {}
  local star = UIKit.image("Star", root, { 260, 200 }, Kit.sun)
  Kit.picture("Icon", star, "star", 96, 0, 40)
  Kit.label("Points", star, tostring(data[1] or ""), 220, 50, 40, 0, -50)
  self.closeAt = UIKit.now() + 1.5
end

function IntegralTipPanel:Update()
  if self.closeAt and UIKit.now() >= self.closeAt then
    self.closeAt = nil
    UIManager.ClosePanel("IntegralTipPanel")
  end
end

return IntegralTipPanel
