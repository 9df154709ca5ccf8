-- The tracks of a score over its screen: the screen hands over its tracks and itself; each track's sound switch and
-- staff switch go back to the screen. Closing the panel (it hides itself) takes it off the stack.
local UIManager = require "UIManager"

local MNTrackPanel = { template = "notation/mn_track_panel.lua" }

function MNTrackPanel:OnCreate(root, data)
  local owner = data and data.owner
  local panel = root:get("MNTrackPanel")
  panel:showWithData(data and data.tracks or {},
    function(index, isOn) if owner then owner:setTrackPlay(index, isOn) end end,
    function(index, isOn) if owner then owner:setTrackShow(index, isOn) end end)
end

function MNTrackPanel:Update()
  if UIKit.alive(self.root) and not self.root.active then UIManager.ClosePanel(self.name) end
end

return MNTrackPanel
