-- The entry of the menus and panels: starts the UI manager, tells the app it has started, and opens the home screen
-- once the learner is signed in. The lesson quiz module is loaded for the lessons to open.
local UIManager = require "UIManager"
local SignIn = require "SignIn"
local Coupons = require "CouponManager"
require "AnswerModule"
CouponManager.Instance():Init(Coupons)

function Update() UIManager.Update() end
function LateUpdate() end
-- Whether Update has anything to do: while it has not, a still screen sleeps until a touch, a timer or a reply.
function WantsFrames() return UIManager.WantsFrames() end
function Log(text) print(text) end

EventManager.Instance():Send("OnStartApp", {})
-- A question bank worked through to its end is praised on the screen it returns to.
EventManager.Instance():Register("TestLibraryScene", function()
  PanelManager.Instance():ShowToast(1, "题库练习完成啦！", nil)
end)
SignIn.ensure(function() UIManager.ShowPanel("HomePanel") end)
