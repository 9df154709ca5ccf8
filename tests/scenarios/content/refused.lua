-- The server turns a lesson down because the session has ended elsewhere: the child reads the server's own words on
-- the loading page, not a code or "null".
local function refusal()
  for _, e in ipairs(trace("toast")) do if e.text:find("请求报错", 1, true) then return e.text end end
end

step "the session ends on another phone, then a combined lesson is opened"
waitUntil("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_sing-walk", 15, "the lesson card")
signInElsewhere("10001")
openCard("lessons", "sing-walk")
waitUntil(function() return refusal() ~= nil end, 15, "the refusal")
local said = refusal()
expect(not said:find("null", 1, true) and not said:find("error=", 1, true), "no code: " .. said)
expect(said:find("登录已失效", 1, true), "the server's words: " .. said)
screenshot "refused.png"
waitUntil(function() return not exists("Canvas/board") end, 10, "the loading page closed")
