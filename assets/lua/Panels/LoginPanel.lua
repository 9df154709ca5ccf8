-- Signing in: a child cannot type, so the sample learner signs in with one tap, through the server's sign-in.
local Kit = require "Kit"
local SignIn = require "SignIn"
local UIManager = require "UIManager"

local LoginPanel = {}

function LoginPanel:OnCreate(root, data)
  local size = Kit.size()
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 440 }, Kit.paper)
  Kit.label("Title", card, "登录", 580, 64, 48, 0, 160)
  Kit.label("TitleEn", card, "Sign in", 580, 34, 26, 0, 110)
  Kit.picture("Avatar", card, "person", 110, 0, 20)
  Kit.button("SampleButton", card, "tap", "小乐 Lele", Kit.grass, -130, -140, function()
    SignIn.login({ account = "sample" }, function(ok, message, told)
      UIManager.ClosePanel("LoginPanel")
      if not told then PanelManager.Instance():ShowToast(1, ok and "登录成功" or (message or "登录失败")) end
      -- What asked for the sign-in goes on once it is done.
      if ok and type(data) == "table" and type(data.after) == "function" then data.after() end
    end)
  end, 240)
  Kit.button("CloseButton", card, "close", "关闭 Close", Kit.coral, 130, -140,
             function() UIManager.ClosePanel("LoginPanel") end, 240)
end

return LoginPanel
