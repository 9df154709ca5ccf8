-- A toast: a short message on a pill near the top of the screen, where screens keep their titles and clocks and no
-- buttons but in the corners (upright, below the home screen's title band); type 2 is a waiting indicator.
local Kit = require "Kit"

local ToastPanel = {}

function ToastPanel:OnCreate(root, data)
  local size = Kit.size()
  local text = (data and data.data) or ""
  if data and data.type == 2 then text = "⏳ " .. text end
  local width = math.min(size[1] - 40, math.max(360, ToastPanel.width(text)))
  local pill = UIKit.image("Pill", root, { width, 88 }, Kit.ink)
  UIKit.place(pill, 0, size[2] / 2 - (Kit.portrait() and 170 or 60))
  local label = UIKit.label("Text", pill, text, { width - 20, 60 }, 30)
  UIKit.setColor(label, Kit.paper)
end

-- About how wide the text is at its size: a Chinese character is a square, a Latin letter about half one.
function ToastPanel.width(text)
  local width = 80
  for _, code in utf8.codes(text) do width = width + (code >= 0x2E80 and 30 or 16) end
  return width
end

return ToastPanel
