-- Signing in: the sample learner is signed in at the first start, through the server's own sign-in.
local SignIn = {}

local function profileFrom(data)
  return {
    uid = math.tointeger(data.uid) or 0,
    token = data.token or "",
    nickname = data.nickname or "",
    avatar_url = data.avatar_url or "",
    telphone = data.telphone or "",
    zone = data.zone or "",
    birthday = data.birthday or "",
    age = data.age or "",
    sex = data.sex or "",
    grade = math.tointeger(data.grade) or 0,
    location = data.address or "",
    identity = math.tointeger(data.identity) or 0,
    userdatajson = "",
  }
end

function SignIn.login(fields, done)
  ScriptApi.request("POST", "user/login", fields, function(ok, reply)
    if ok and type(reply) == "table" and reply.error == 0 then
      UserHelper.Instance():SetLoginData(profileFrom(reply.data), true)
      EventManager.Instance():Send("RefreshLoginStatus", {})
      done(true)
    else
      -- A request that got no answer has already been toasted by the API client.
      done(false, type(reply) == "table" and reply.msg or "登录失败", not ok)
    end
  end)
end

function SignIn.logout()
  ScriptApi.request("POST", "user/logout", {}, function() end)
  UserHelper.Instance():LogOut()
  EventManager.Instance():Send("RefreshLoginStatus", {})
end

-- Calls `ready` once someone is signed in; signs the sample learner in when nobody is.
function SignIn.ensure(ready)
  if UserHelper.Instance():isLogin() then return ready() end
  SignIn.login({ account = "sample" }, function() ready() end)
end

return SignIn
