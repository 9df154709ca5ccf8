-- A toast: a short message on a pill near the bottom of the screen; type 2 is a waiting indicator.
local Kit = require "Kit"

local ToastPanel = {}

function ToastPanel:OnCreate(root, data)
  local size = Kit.size()
  local text = (data and data.data) or ""
  if data and data.type == 2 then text = "⏳ " .. text end
  local pill = UIKit.image("Pill", root, { math.max(360, #text * 14), 88 }, Kit.ink)
  UIKit.place(pill, 0, -size[2] / 2 + 70)
  local label = UIKit.label("Text", pill, text, { 900, 60 }, 30)
  UIKit.setColor(label, Kit.paper)
end

return ToastPanel
