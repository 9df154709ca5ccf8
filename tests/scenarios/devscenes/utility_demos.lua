-- options: --developer
-- The utility demos, from the developer panel: the varints come back as they went, the native test libraries are
-- missing and each call says so, the socket demo reaches a listener on this machine and a port with none is
-- refused, and the download lands in the writable folder.
local looks = require "steps.looks"
local panel = require "steps.panel"

local gui = "UtilityDemos/Gui"
local logs = "UtilityDemos/Log/LogView/content/Logs"
local function said() return text(gui .. "/Said") or "" end
local function logged(words) return (text(logs) or ""):find(words, 1, true) ~= nil end

step "the demos open from the panel"
panel.open()
panel.tap("小工具演示")
waitUntil(function() return visible(gui .. "/VarintTests") end, 10, "the demos")
wait(0.5)

step "each varint is read back as it was written"
tap(gui .. "/VarintTests")
waitUntil(function() return logged("receive length:......1023654528") end, 5, "the last value read back")
expect(logged("value length==5......value==659851028"), "the five-byte length")
expect(logged("receive length:......128"), "128 read back")

step "the native test libraries are missing: each call fails and says so"
tap(gui .. "/S_callCpp")
waitUntil(function() return said():find("失败", 1, true) end, 5, "the failure")
tap(gui .. "/S_callCpp3")
waitUntil(function() return said():find("ImageChangeDll", 1, true) end, 5, "the second library's failure")
expect(logged("ImageChangeDll.dll"), "the failure logged")

local function typePort(port)
  tap(gui .. "/Port")
  for _ = 1, 8 do pressKey "backspace" end
  typeText(tostring(port))
end

step "the socket demo reaches the listener"
local port = tcpListen()
expect(port > 0, "a listener")
typePort(port)
tap(gui .. "/Connect")
waitUntil(function() return said():find("已连接", 1, true) end, 10, "the connection")
waitUntil(function() return tcpAccepted() == 1 end, 5, "the listener took it")
looks.check "utility-demos"
screenshot "utility-demos.png"

step "a port with no listener is refused, and a word is no port"
typePort(1)
tap(gui .. "/Connect")
waitUntil(function() return said():find("连接失败", 1, true) end, 10, "the refusal")
typePort("abc")
tap(gui .. "/Connect")
expect(said():find("端口不是数字", 1, true) ~= nil, "no connection for a word")

step "the download lands in the writable folder"
tap(gui .. "/Download")
waitUntil(function() return text("UtilityDemos/Progress") == "下载完成" end, 15, "the download")
local files = dataFiles("mmm/kk")
expect(#files == 1 and files[1] == "twinkle.mp3", "the downloaded file")
screenshot "utility-demos-downloaded.png"
