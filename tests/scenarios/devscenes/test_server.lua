-- options: --developer --edition school
-- The panel's test server: an address typed into its field and sent with "修改IP" carries the next request made
-- without an address of its own, a text that is no web address is refused and the last address kept, and an empty
-- field puts the app's own server back.
local panel = require "steps.panel"

local route = "new_question/detail/"
local field = panel.content .. "/Address"

local function fetchQuestion()
  panel.tap("取题测试")
  waitUntil(function() return (text("GetDataTest/Gui/Said") or ""):find("一个全音符", 1, true) end, 10, "the question")
  tap "GetDataTest/Back"
  waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
end

local function setAddress(words)
  reveal(field, panel.page, { 0, 300 })
  tap(field)
  for _ = 1, #text(field) + 2 do pressKey "backspace" end
  if words ~= "" then typeText(words) end
  panel.tap("修改IP")
end

step "the own server answers first"
panel.open()
fetchQuestion()
local own, test = serverHits("/v2/" .. route), serverHits("/v1/" .. route)
expect(own == 1 and test == 0, "the school edition's own base: " .. own .. " and " .. test)

step "a typed address carries the next request"
setAddress(serverUrl("v1/"))
expect(#toasts("ip已修改为：") == 1, "the change is told")
fetchQuestion()
expect(serverHits("/v1/" .. route) == test + 1, "the request went to the typed address")
expect(serverHits("/v2/" .. route) == own, "and not to the own base")

step "a text that is no web address is refused, the typed address kept"
setAddress("ftp://elsewhere")
expect(#toasts("ip无效") == 1, "the refusal is told")
fetchQuestion()
expect(serverHits("/v1/" .. route) == test + 2, "the typed address still carries it")

step "an empty field puts the own server back"
setAddress("")
expect(#toasts("ip已恢复") == 1, "the restore is told")
fetchQuestion()
expect(serverHits("/v2/" .. route) == own + 1, "back on the own base")
expect(serverHits("/v1/" .. route) == test + 2, "nothing more to the typed address")
screenshot "test-server.png"
