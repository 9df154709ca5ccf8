-- The device check before an exam. Data: { onOver, onBack, checkNetwork } (functions, may be nil): run when the check
-- is finished or skipped, and when it is left with its back button; the network is measured first unless
-- checkNetwork is false.
local UIManager = require "UIManager"

local ExamEnvironmentTestPanel = { template = "recording/exam_environment_test_panel.lua" }

function ExamEnvironmentTestPanel:OnCreate(root, data)
  data = data or {}
  self.root = root
  local check = root:get("ExamEnvironmentTestPanel")
  check:SetCalls(data.onOver, data.onBack)
  check:CheckNetworkFirst(data.checkNetwork ~= false)
  -- The check is laid out lying down; an upright home screen waits hidden while the screen is turned.
  local size = UIKit.screenSize()
  if size[2] > size[1] then
    self.home = UIKit.mainLayer():find("HomePanel")
    if self.home then self.home.active = false end
  end
end

function ExamEnvironmentTestPanel:OnClose()
  if self.home and UIKit.alive(self.home) then self.home.active = true end
end

return ExamEnvironmentTestPanel
