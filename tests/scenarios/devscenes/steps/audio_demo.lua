-- The audio engine's demo page: its controls by their words, swiped into reach before a press, and the way back.
local scroll = require "steps.scroll"
local calls = require "steps.calls"
local panel = require "steps.panel"
local demo = {}

demo.page = "AudioProcessDemo/Gui/Page"

function demo.at(words) --- Leaves the page by its back button: the engine is freed and the developer panel shows again.
function demo.leave()
  local freed = calls.count("AudioProcess.free")
  tap "AudioProcessDemo/Back"
  waitUntil(function() return calls.count("AudioProcess.free") > freed end, 10, "the engine freed")
  waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
end

return demo.page .. "/content/" .. words end

function demo.press(words)
  reveal(demo.at(words), demo.page, scroll.toward(demo.at(words)))
  tap(demo.at(words))
end

function demo.shown(words) return text(demo.at(words)) or "" end

--- Leaves the page by its back button: the engine is freed and the developer panel shows again.
function demo.leave()
  local freed = calls.count("AudioProcess.free")
  tap "AudioProcessDemo/Back"
  waitUntil(function() return calls.count("AudioProcess.free") > freed end, 10, "the engine freed")
  waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
end

return demo
