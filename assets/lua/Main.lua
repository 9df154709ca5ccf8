-- The entry of the menus and panels: starts the UI manager, tells the app it has started, and opens the home screen
-- once the learner is signed in. The lesson quiz module is loaded for the lessons to open.
local UIManager = require "UIManager"
local SignIn = require "SignIn"
local Coupons = require "CouponManager"
require "AnswerModule"
CouponManager.Instance():Init(Coupons)

function Update() UIManager.Update() end
function LateUpdate() end
function Log(text) print(text) end

EventManager.Instance():Send("OnStartApp", {})
SignIn.ensure(function() UIManager.ShowPanel("HomePanel") end)
