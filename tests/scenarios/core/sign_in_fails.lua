-- Signing in while the server fails: the API client gives up after its resends and says so once; the sign-in panel
-- adds no second toast of its own, and nobody is signed in.
local api = require "steps.api"
local grownUps = require "steps.grown_ups"
local button = grownUps.panel .. "/SignInButton"

step "sign out"
grownUps.tap("SignInButton")
waitUntil(function() return text(button .. "/Word") == "登录 Sign in" end, 5, "signed out")
wait(2)

step "the sign-in fails and one toast says so"
api.fault("user/login", "fail", 3)
tap(button)
tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
waitUntil(function() return #toasts("请检查网络") > 0 end, 20, "the failure toast")
wait(2)
screenshot "sign-in-failed.png"
expect(api.hits("user/login") >= 3, "the client asked again before giving up")
expect(#toasts("请检查网络") == 1 and #toasts("登录失败") == 0, "one toast, not one from the client and one from the panel")
grownUps.open()
expectText(button .. "/Word", "登录 Sign in")

step "a sign-in the server says yes to, but that names nobody, signs nobody in"
for _, kind in ipairs({ "nulldata", "unreadable" }) do
  serverFaultsClear()
  api.fault("user/login", kind, 1)
  local told, failed = #toasts("登录"), #toasts("登录失败")
  tap(button)
  tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
  waitUntil(function() return #toasts("登录") > told end, 20, "the toast of the sign-in (" .. kind .. ")")
  expect(#toasts("登录成功") == 0, "no success is told (" .. kind .. ")")
  expect(#toasts("登录失败") == failed + 1, "the failure is told (" .. kind .. ")")
  wait(2)
  grownUps.open()
  expectText(button .. "/Word", "登录 Sign in")
end
