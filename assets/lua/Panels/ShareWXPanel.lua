-- The share panel for a child's work: its title, text and cover, and buttons that hand the share page link (or, with
-- is_img, the picture at `image`) to a chat or to the moments page. Data: { is_img, image, title, content, cover_url,
-- link, call }.
local Kit = require "Kit"
local UIManager = require "UIManager"

local ShareWXPanel = {}

local WechatSession, WechatTimeline = 22, 23

function ShareWXPanel:OnCreate(root, data)
  data = data or {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 700, 480 }, Kit.paper)
  Kit.picture("Cover", card, "piano", 110, 0, 150)
  Kit.label("Title", card, tostring(data.title or "我的作品"), 620, 56, 40, 0, 60)
  Kit.label("Content", card, tostring(data.content or ""), 620, 80, 26, 0, -10)
  local function share(target)
    if data.is_img then
      NativeBridgeHelper.ShareImage(tostring(data.image or ""), target)
    else
      NativeBridgeHelper.ShareUrl(tostring(data.link or ""), tostring(data.content or ""), target)
    end
    UIManager.ClosePanel("ShareWXPanel")
    if data.call then data.call() end
  end
  Kit.button("FriendButton", card, "chat", "微信好友 Chat", Kit.grass, -220, -150, function() share(WechatSession) end, 200)
  Kit.button("MomentsButton", card, "star", "朋友圈 Moments", Kit.sky, 0, -150, function() share(WechatTimeline) end, 200)
  Kit.button("CloseButton", card, "back", "关闭 Close", Kit.coral, 220, -150,
             function() UIManager.ClosePanel("ShareWXPanel") end, 200)
end

return ShareWXPanel
