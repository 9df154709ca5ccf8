-- What a grown-up does, once past the parent gate: sign in or out, eye care, the sound calibration, the smart
-- ukulele and screen recording.
local Kit = require "Kit"
local SignIn = require "SignIn"
local UIManager = require "UIManager"

local GrownUpPanel = {}

function GrownUpPanel:OnCreate(root, data)
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.55 })
  local portrait = Kit.portrait()
  local card = UIKit.image("Card", root, portrait and { 640, 640 } or { 1000, 420 }, Kit.paper)
  local top = portrait and 260 or 150
  Kit.label("Title", card, "家长 Grown-ups", 580, 60, 44, 0, top)
  -- Three rows of two when upright, a row of three and a row of two across.
  local spots = portrait and { { -130, 130 }, { 130, 130 }, { -130, -10 }, { 130, -10 }, { -130, -150 } }
                          or { { -360, 60 }, { -120, 60 }, { 120, 60 }, { 360, 60 }, { -120, -80 } }
  self.signButton = Kit.button("SignInButton", card, "person", "", Kit.berry, spots[1][1], spots[1][2],
                               function() self:signInOrOut() end, 220)
  self.eyeButton = Kit.button("EyeCareButton", card, "eye", "", Kit.grass, spots[2][1], spots[2][2],
                              function() self:toggleEyeCare() end, 220)
  -- A tick on the button's corner while the tint is on, so that the state shows before the button is pressed.
  self.eyeTick = Kit.picture("Tick", self.eyeButton, "check", 44, 110 - 30, 48 - 22)
  Kit.button("CalibrationButton", card, "headphones", "校准 Sound", Kit.sky, spots[3][1], spots[3][2],
             function() self:open("TestAudioDelayPanel") end, 220)
  Kit.button("BluetoothButton", card, "guitar", "蓝牙 Ukulele", Kit.sun, spots[4][1], spots[4][2],
             function() self:open("BluePanel") end, 220)
  Kit.button("ScreenVideoButton", card, "film", "录屏 Video", Kit.berry, spots[5][1], spots[5][2],
             function() self:open("ScreenRecordPanel") end, 220)
  Kit.button("CloseButton", card, "back", "返回 Back", Kit.coral, portrait and 130 or 120, portrait and -150 or -80,
             function() UIManager.ClosePanel("GrownUpPanel") end, 220)
  self:showSignIn()
  self:showEyeCare()
end

function GrownUpPanel:showEyeCare()
  if not UIKit.alive(self.eyeButton) then return end
  local on = SafeEyeUtil.Instance().isOn
  UIKit.setText(self.eyeButton:find("Word"), on and "护眼 开 On" or "护眼 关 Off")
  self.eyeTick:setActive(on)
end

function GrownUpPanel:showSignIn()
  if not UIKit.alive(self.signButton) then return end
  local signed = UserHelper.Instance():isLogin()
  UIKit.setText(self.signButton:find("Word"), signed and "退出 Sign out" or "登录 Sign in")
end

-- A panel of its own takes the screen; the grown-ups' panel goes, so that closing it leads home.
function GrownUpPanel:open(name)
  UIManager.ClosePanel("GrownUpPanel")
  UIManager.ShowPanel(name)
end

function GrownUpPanel:signInOrOut()
  if UserHelper.Instance():isLogin() then
    SignIn.logout()
    self:showSignIn()
    PanelManager.Instance():ShowToast(1, "已退出登录")
  else
    self:open("LoginPanel")
  end
end

function GrownUpPanel:toggleEyeCare()
  local eye = SafeEyeUtil.Instance()
  if eye.isOn then
    eye:turnOff()
    PanelManager.Instance():ShowToast(1, "护眼模式已关闭")
  else
    eye:turnOn()
    PanelManager.Instance():ShowToast(1, "护眼模式已开启")
  end
  self:showEyeCare()
end

return GrownUpPanel
