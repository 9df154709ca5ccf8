-- The Bluetooth panel: finds the smart ukulele, connects to it, and switches its light shows. Each found ukulele is
-- a row that shows whether it is not connected, connecting or connected. The LED editor picks the learner's own
-- pattern, which the lights button then shows.
local Kit = require "Kit"
local UIManager = require "UIManager"

local BluePanel = {}
local current, hooked

function BluePanel:OnCreate(root, data)
  local link = BLEHelper.instance()
  self.link = link
  self.root = root
  self.rows = {}
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local card = UIKit.image("Card", root, { 740, 600 }, Kit.paper)
  self.card = card
  Kit.iconLabel("Title", card, "guitar", "蓝牙尤克里里", 600, 60, 44, 0, 240)
  Kit.label("TitleEn", card, "Smart ukulele", 600, 34, 24, 0, 196)
  self.status = Kit.label("Status", card, "", 640, 40, 26, 0, 140)
  self.list = UIKit.node("List", card, { 680, 220 })
  UIKit.place(self.list, 0, -10)

  Kit.button("SearchButton", card, "search", "搜索 Search", Kit.sky, -270, -200, function() self:search() end, 170)
  Kit.button("LogoButton", card, "star", "亮灯 Lights", Kit.sun, -90, -200, function() self:lights() end, 170)
  Kit.button("RandomButton", card, "rainbow", "彩虹 Rainbow", Kit.berry, 90, -200, function() self:rainbow() end, 170)
  Kit.button("LedEditorButton", card, "pen", "编辑 LEDs", Kit.grass, 290, 232, function() self:editLights() end, 130)
  Kit.button("CloseButton", card, "back", "关闭 Close", Kit.coral, 270, -200, function() UIManager.ClosePanel("BluePanel") end, 170)

  -- The link outlives every panel and keeps what is added to its events, so they are hooked once and lead to the
  -- panel open now.
  current = self
  if not hooked then
    hooked = true
    local function toPanel(method)
      return function(...)
        if current and UIKit.alive(current.root) then current[method](current, ...) end
      end
    end
    link.onInitialize = toPanel("scan")
    link.onInitializeErr = toPanel("off")
    link.onDeviceListed = toPanel("refresh")
    link.onDeviceReady = toPanel("connected")
    link.onDeviceConnectFailed = toPanel("lost")
    link.onBatteryLevelUpdate = toPanel("battery")
  end
  if link.isConnected then self:say("设备已连接 Connected") else self:say("点“搜索”找到尤克里里 Tap Search") end
end

function BluePanel:OnClose()
  if current == self then current = nil end
end

function BluePanel:off() self:say("蓝牙没有打开 Bluetooth is off") end
function BluePanel:battery(level) self:say("已连接，电量 " .. tostring(level) .. "% Battery") end

-- One editor for the panel's life, over the panel.
function BluePanel:editLights()
  if not self.editor then
    local node = UIKit.create("lesson/authoring/ble_message_setting.lua", self.root)
    node.name = "LedEditor"
    self.editor = node:get("BLEMessageSetting")
  end
  self.editor:editCustomLights()
end

-- The light shows play on the ukulele itself, so the panel says what the button did.
function BluePanel:lights()
  if not self.link.isConnected then return self:say("先连接尤克里里 Connect it first") end
  self.link:TurnOnZqLight(false)
  self:say("灯亮了 Lights on")
end

function BluePanel:rainbow()
  if not self.link.isConnected then return self:say("先连接尤克里里 Connect it first") end
  local on = not self.link.isRandomCosplaMode
  self.link:RandomCosplaMode(on)
  self:say(on and "彩虹灯开了 Rainbow on" or "彩虹灯关了 Rainbow off")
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

-- One row a found ukulele, in the order found. A row's record keeps its state; the row view draws it.
function BluePanel:refresh()
  for i, device in ipairs(self.link:devices()) do
    if not self.rows[device.Address] then
      local row = UIKit.create("bridge/blue_item.lua", self.list)
      row.name = "Device" .. i
      UIKit.place(row, 0, 60 - (i - 1) * 108)
      local item = row:get("BlueGuitarItem")
      item:Refresh(self.link:guitarItem(device.Address))
      self.rows[device.Address] = item
      UIKit.onTap(row:find("Image"), function() self:connect(item) end)
    end
  end
  self:say("找到尤克里里啦！点它连接 Tap it to connect")
end

function BluePanel:connect(item)
  if item.GuitarData.conectState ~= 0 then return end
  item:Connecting()
  self.link:ConnectToAddress(item.GuitarData:address())
end

-- The row announces "ConnectSucceed" itself.
function BluePanel:connected(address)
  local item = self.rows[address]
  if item then item:Succeed(false) end
  self:say("设备已连接 Connected")
end

-- A lost connection starts every row afresh.
function BluePanel:lost()
  for address, item in pairs(self.rows) do
    if item.GuitarData.conectState ~= 0 then item:Refresh(self.link:resetGuitarItem(address)) end
  end
  self:say("设备未连接 Not connected")
end

return BluePanel
