-- Signing in: the sample learner is signed in at the first start, through the server's own sign-in.
local Reply = require "Reply"
local SignIn = {}

local function profileFrom(data)
  local function text(name) return Reply.text(data[name], "", name) end
  local function int(name) return Reply.int(data[name], 0, name) end
  return {
    uid = int("uid"),
    token = text("token"),
    nickname = text("nickname"),
    avatar_url = text("avatar_url"),
    telphone = text("telphone"),
    zone = text("zone"),
    birthday = text("birthday"),
    age = text("age"),
    sex = text("sex"),
    grade = int("grade"),
    location = text("address"),
    identity = int("identity"),
    userdatajson = "",
  }
end

function SignIn.login(fields, done)
  ScriptApi.request("POST", "user/login", fields, function(ok, reply)
    local profile = ok and Reply.succeeded(reply) and profileFrom(Reply.table(reply.data, "data"))
    -- A reply that says yes but names nobody (no id, no token) signs nobody in: every request after it would be
    -- refused.
    if profile and profile.uid > 0 and profile.token ~= "" then
      UserHelper.Instance():SetLoginData(profile, true)
      EventManager.Instance():Send("RefreshLoginStatus", {})
      done(true)
    elseif profile then
      done(false, "登录失败")
    else
      -- A request that got no answer has already been toasted by the API client.
      done(false, type(reply) == "table" and Reply.text(reply.msg, nil, "msg") or "登录失败", not ok)
    end
  end)
end

function SignIn.logout()
  ScriptApi.request("POST", "user/logout", {}, function() end)
  UserHelper.Instance():LogOut()
  EventManager.Instance():Send("RefreshLoginStatus", {})
end

-- Seconds a first start waits for its sign-in before the home screen opens without it.
SignIn.patience = 4

-- Calls `ready` once someone is signed in; signs the sample learner in when nobody is. A server that does not answer
-- keeps nobody from the home screen: after `patience` seconds `ready` is called, and the sign-in goes on behind it.
function SignIn.ensure(ready)
  if UserHelper.Instance():isLogin() then return ready() end
  local called = false
  local function once()
    if called then return end
    called = true
    ready()
  end
  SignIn.login({ account = "sample" }, once)
  local from = UIKit.now()
  local function waiting()
    if called then return end
    if UIKit.now() - from >= SignIn.patience then once() else UIKit.nextFrame(waiting) end
  end
  UIKit.nextFrame(waiting)
end

return SignIn
