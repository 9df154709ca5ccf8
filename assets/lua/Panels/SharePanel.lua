-- The older share panel: five places to share to. Its component hands the screenshot "share.png" (or, in link mode,
-- the link and its text) to the host for the place chosen; the panel then shuts and tells the screen that opened it
-- (entry 6 of its data, when given).
local Kit = require "Kit"
local UIManager = require "UIManager"

local SharePanel = {}

-- Each place: the component's handler, its picture, its words and its colour.
local places = {
  { "OnShareToWeixin", "chat", "微信好友", Kit.grass },
  { "OnShareToTimeline", "star", "朋友圈", Kit.sky },
  { "OnShareToQQ", "person", "QQ", Kit.sun },
  { "OnShareToQzone", "home", "QQ空间", Kit.berry },
  { "OnShareToWeibo", "globe", "微博", Kit.coral },
}

function SharePanel:OnCreate(root, data)
  data = type(data) == "table" and data or {}
  local share = root:add("SharePanel")
  -- The panel opens under the card that asked for it, which may be smaller than the screen: its shade reaches past
  -- every edge of the screen wherever that card stands.
  local screen = Kit.size()
  UIKit.image("Dimmer", root, { screen[1] * 2, screen[2] * 2 }, { 0.23, 0.2, 0.33, 0.55 })
  local upright = Kit.portrait()
  local step, width = upright and 134 or 180, upright and 124 or 160
  local card = UIKit.image("Card", root, { upright and 700 or 1000, 440 }, Kit.paper)
  Kit.picture("Picture", card, "share", 100, 0, 130)
  Kit.label("Title", card, "分享给大家看看", 700, 60, 40, 0, 40)
  local function done()
    UIManager.ClosePanel("SharePanel")
    if type(data[6]) == "function" then data[6]() end
  end
  for i, place in ipairs(places) do
    local handler, icon, word, colour = place[1], place[2], place[3], place[4]
    Kit.button(handler, card, icon, word, colour, (i - 3) * step, -110, function()
      share[handler](share)
      done()
    end, width)
  end
  Kit.button("CloseButton", root, "close", "关闭", Kit.coral, 0, -300, function()
    share:OnCloseClick()
    done()
  end, 160)
end

return SharePanel
