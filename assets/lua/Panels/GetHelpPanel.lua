-- Asking the course's teacher for help: who the teacher is and how to reach them.
local Kit = require "Kit"
local UIManager = require "UIManager"

local GetHelpPanel = {}

local function field(teacher, key)
  if teacher == nil then return nil end
  local ok, value = pcall(function() return teacher[key] end)
  if ok and type(value) == "string" and value ~= "" then return value end
  return nil
end

function GetHelpPanel:OnCreate(root, data)
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 640, 440 }, Kit.paper)
  local portrait = field(data, "avatar_url")
  if portrait then
    local photo = UIKit.picture("Face", card, portrait, { 140, 140 })
    UIKit.place(photo, 0, 140)
  else
    Kit.picture("Face", card, "kit/art/mascot", 120, 0, 130)
  end
  local name = field(data, "nickname") or "老师"
  Kit.label("Name", card, name, 580, 56, 36, 0, 40)
  local wechat = field(data, "wechat_id")
  Kit.label("How", card, wechat and ("微信：" .. wechat) or "有不会的地方，就请爸爸妈妈帮你问问老师吧！", 580, 80, 28, 0, -30)
  Kit.button("CloseButton", card, "check", "知道了", Kit.grass, 0, -150, function()
    UIManager.ClosePanel("GetHelpPanel")
  end, 240)
end

return GetHelpPanel
