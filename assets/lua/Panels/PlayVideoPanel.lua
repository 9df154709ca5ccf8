-- A video over the screen: a guide video before a game, or a child's work from a list. Data: { video_url,
-- is_advertising, advertising_type, skipbtn_type, close_panel, onBackCall }; leaving (the back button, or the end of
-- the video) calls onBackCall and closes the panel.
local UIManager = require "UIManager"

local PlayVideoPanel = { template = "recording/play_video_panel.lua" }

function PlayVideoPanel:OnCreate(root, data)
  data = data or {}
  self.root = root
  root:get("PlayVideoView"):Show(tostring(data.video_url or ""), data.onBackCall)
end

function PlayVideoPanel:Update()
  if UIKit.alive(self.root) and not self.root.active then UIManager.ClosePanel(self.name) end
end

return PlayVideoPanel
