-- The reverb of the score player over its screen: seven sliders with close, reset and apply. Closing the panel (it
-- hides itself) takes it off the stack.
local UIManager = require "UIManager"

local MNReverbPanel = { template = "notation/mn_reverb_panel.lua" }

function MNReverbPanel:Update()
  if UIKit.alive(self.root) and not self.root.active then UIManager.ClosePanel(self.name) end
end

return MNReverbPanel
