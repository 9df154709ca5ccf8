-- Signing out and in from the grown-ups' panel behind the parent gate: a toast says so, and the sign-in panel signs
-- the sample learner in again. A child's tap on the home screen signs nobody out.
local grownUps = require "steps.grown_ups"
local button = grownUps.panel .. "/SignInButton"

step "the home screen has no sign-out button of its own"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton") end, 10, "the home screen")
expect(not exists("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton"), "signing out is for grown-ups")

step "the gate asks again when the ring is turned the wrong way, and closing it goes home"
tap("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")
waitUntil(grownUps.gate, 5, "the parent gate")
arc(grownUps.gate, 57.8, 178, -150, 1.2)
wait(0.5)
expect(not exists(grownUps.panel), "the wrong way round does not open the grown-ups' panel")
screenshot "parent-gate.png"
tap("MainCanvas/PanelLayer/ParentGatePanel/Card/CloseButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/ParentGatePanel") end, 3, "the gate closed")

step "sign out"
grownUps.open()
expectText(button .. "/Word", "退出 Sign out")
screenshot "grown-ups.png"
tap(button)
waitUntil(function() return exists("MainCanvas/PanelLayer/ToastPanel") end, 2, "the toast")
expectText("MainCanvas/PanelLayer/ToastPanel/Pill/Text", "已退出登录")
expectText(button .. "/Word", "登录 Sign in")
step "sign in again"
wait(2)
tap(button)
tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/LoginPanel") end, 5, "the sign-in panel closed")
grownUps.open()
expectText(button .. "/Word", "退出 Sign out")

step "signed out, a lesson card asks for signing in first and opens the lesson after it"
tap(button)
waitUntil(function() return text(button .. "/Word") == "登录 Sign in" end, 5, "signed out")
tap(grownUps.panel .. "/CloseButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/GrownUpPanel") end, 3, "the grown-ups' panel closed")
openCard("lessons", "twinkle")
waitUntil(function() return visible("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton") end, 5, "the sign-in panel")
expect(not exists("LoadResourceScene"), "the lesson waits for the sign-in")
tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
waitUntil(function() return exists("ZEZErizuz/Player") end, 20, "the lesson screen")
