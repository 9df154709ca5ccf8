-- A single lesson turned down because the session has ended elsewhere: the account signs out and the loading page
-- closes at once, and still the child's grown-up reads the server's own words.
step "the session ends on another phone, then a lesson is opened"
waitUntil("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle", 15, "the lesson card")
signInElsewhere("10001")
openCard("lessons", "twinkle")
local said
waitUntil(function()
  for _, e in ipairs(trace("toast")) do if e.text:find("登录已失效", 1, true) then said = e.text return true end end
  return false
end, 15, "the server's words")
expect(not said:find("null", 1, true) and not said:find("error=", 1, true), "no code: " .. said)
waitUntil(function() return not exists("Canvas/board") end, 10, "the loading page closed")
