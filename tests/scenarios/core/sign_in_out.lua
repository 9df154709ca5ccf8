-- Signing out and in from the home screen: a toast says so, and the sign-in panel signs the sample learner in again.
step "sign out"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton") end, 10, "the sign-in button")
tap("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton")
waitUntil(function() return exists("MainCanvas/PanelLayer/ToastPanel") end, 2, "the toast")
expectText("MainCanvas/PanelLayer/ToastPanel/Pill/Text", "已退出登录")
expectText("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton/Word", "登录 Sign in")
step "sign in again"
wait(2)
tap("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton")
tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/LoginPanel") end, 5, "the sign-in panel closed")
expectText("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton/Word", "退出 Sign out")

step "signed out, a lesson card asks for signing in first and opens the lesson after it"
wait(2)
tap("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton")
waitUntil(function() return text("MainCanvas/PanelLayer/HomePanel/Buttons/SignInButton/Word") == "登录 Sign in" end, 5,
          "signed out")
openCard("lessons", "twinkle")
waitUntil(function() return visible("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton") end, 5, "the sign-in panel")
expect(not exists("LoadResourceScene"), "the lesson waits for the sign-in")
tap("MainCanvas/PanelLayer/LoginPanel/Card/SampleButton")
waitUntil(function() return exists("ZEZErizuz/Player") end, 20, "the lesson screen")
