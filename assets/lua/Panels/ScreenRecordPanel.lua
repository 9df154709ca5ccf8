-- Screen recording, for grown-ups: switched on for games, and tried out on the page itself.
local ScreenRecordPanel = { template = "recording/screen_record_panel.lua" }

function ScreenRecordPanel:OnCreate(root, data)
  self.root = root
end

return ScreenRecordPanel
