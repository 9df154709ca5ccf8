-- A photo of the child for a profile picture: the photo panel opened as the scripts open it, with a toast once the
-- photo is kept. Data: { after } (function, may be nil), which gets the photo's path.
local UIManager = require "UIManager"

local UserPhotoPanel = {}

function UserPhotoPanel:OnCreate(root, data)
  data = data or {}
  self.root = root
  -- The screen turns upright under the panel: the home screen, laid out the other way, waits hidden.
  self.home = UIKit.mainLayer():find("HomePanel")
  if self.home then self.home.active = false end
  UserTakePhoto.Create(root, function(path)
    PanelManager.Instance():ShowToast(1, "照片保存好啦")
    if type(data.after) == "function" then data.after(path) end
  end)
end

function UserPhotoPanel:OnClose()
  if self.home and UIKit.alive(self.home) then self.home.active = true end
end

-- The photo panel closes itself (kept or cancelled); this panel goes with it.
function UserPhotoPanel:Update()
  if UIKit.alive(self.root) and self.root.childCount == 0 then UIManager.ClosePanel(self.name) end
end

return UserPhotoPanel
