-- The device check before an exam. Data: { onOver, onBack } (functions, may be nil): run when the check is finished
-- or skipped, and when it is left with its back button.
local UIManager = require "UIManager"

local ExamEnvironmentTestPanel = { template = "recording/exam_environment_test_panel.lua" }

function ExamEnvironmentTestPanel:OnCreate(root, data)
  data = data or {}
  self.root = root
  root:get("ExamEnvironmentTestPanel"):SetCalls(data.onOver, data.onBack)
end

return ExamEnvironmentTestPanel
