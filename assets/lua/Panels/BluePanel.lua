-- The Bluetooth panel: finds the smart ukulele, connects to it, and switches its light shows. Each found ukulele is
-- a row that shows whether it is not connected, connecting or connected.
local Kit = require "Kit"
local UIManager = require "UIManager"

local BluePanel = {}

local stateText = { [0] = "👆 点我连接 Connect", [1] = "⏳ 连接中… Connecting", [2] = "✅ 已连接 Connected" }

function BluePanel:OnCreate(root, data)
  local link = BLEHelper.instance()
  self.link = link
  self.rows = {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 760, 600 }, Kit.paper)
  self.card = card
  Kit.label("Title", card, "🎸 蓝牙尤克里里", 600, 60, 44, 0, 240)
  Kit.label("TitleEn", card, "Smart ukulele", 600, 34, 24, 0, 196)
  self.status = Kit.label("Status", card, "", 640, 40, 26, 0, 140)
  self.list = UIKit.node("List", card, { 680, 220 })
  UIKit.place(self.list, 0, -10)

  Kit.button("SearchButton", card, "🔍", "搜索 Search", Kit.sky, -270, -200, function() self:search() end, 170)
  Kit.button("LogoButton", card, "⭐", "亮灯 Lights", Kit.sun, -90, -200, function() link:TurnOnZqLight(false) end, 170)
  Kit.button("RandomButton", card, "🌈", "彩虹 Rainbow", Kit.berry, 90, -200,
             function() link:RandomCosplaMode(not link.isRandomCosplaMode) end, 170)
  Kit.button("CloseButton", card, "↩️", "关闭 Close", Kit.coral, 270, -200, function() UIManager.ClosePanel("BluePanel") end, 170)

  link.onInitialize = function() self:scan() end
  link.onInitializeErr = function() self:say("蓝牙没有打开 Bluetooth is off") end
  link.onDeviceListed = function(address) self:refresh() end
  link.onDeviceReady = function(address) self:connected(address) end
  link.onDeviceConnectFailed = function() self:lost() end
  link.onBatteryLevelUpdate = function(level) self:say("已连接，电量 " .. tostring(level) .. "% Battery") end
  if link.isConnected then self:say("设备已连接 Connected") else self:say("点“搜索”找到尤克里里 Tap Search") end
end

function BluePanel:say(text)
  UIKit.setText(self.status, text)
end

function BluePanel:search()
  self:say("正在搜索… Searching")
  if self.link.isInitialized then self:scan() else self.link:Initialize() end
end

function BluePanel:scan()
  self.link:StartScan()
end

-- One row a found ukulele, in the order found.
function BluePanel:refresh()
  for i, device in ipairs(self.link:devices()) do
    if not self.rows[device.Address] then
      local row = UIKit.image("Device" .. i, self.list, { 600, 96 }, Kit.white)
      UIKit.place(row, 0, 50 - (i - 1) * 110)
      Kit.label("Name", row, "🎸 " .. device.Name, 330, 44, 28, -120, 0)
      local state = Kit.label("State", row, stateText[0], 250, 40, 24, 165, 0)
      local entry = { row = row, state = state, conectState = 0, address = device.Address }
      self.rows[device.Address] = entry
      UIKit.onTap(row, function() self:connect(entry) end)
    end
  end
  self:say("找到尤克里里啦！点它连接 Tap it to connect")
end

function BluePanel:show(entry, state)
  entry.conectState = state
  UIKit.setText(entry.state, stateText[state])
end

function BluePanel:connect(entry)
  if entry.conectState ~= 0 then return end
  self:show(entry, 1)
  self.link:ConnectToAddress(entry.address)
end

function BluePanel:connected(address)
  local entry = self.rows[address]
  if entry then self:show(entry, 2) end
  EventManager.Instance():Send("ConnectSucceed", {})
  self:say("设备已连接 Connected")
end

function BluePanel:lost()
  for _, entry in pairs(self.rows) do
    if entry.conectState ~= 0 then self:show(entry, 0) end
  end
  self:say("设备未连接 Not connected")
end

return BluePanel
