-- options: --developer
-- The virtual-instrument tool, from the developer panel: the list waits slid out but for its handle; two quick taps
-- on the handle slide it in once; an entry slides it out and brings its instrument from the delivered archive; the
-- corner buttons play, pause and stop the 30 s count-down; a held string is heard; when it runs out the restart
-- panel arms the next round.
local looks = require "steps.looks"
local panel = require "steps.panel"
local calls = require "steps.calls"
local page = "VirtualTools"
local clock = page .. "/CanvasTip/PanelCountDownTimer/Text"
local world = "VirtualMusical(Clone)/Buffer/"

local function listX() return find(page .. "/List").rect[1] end
local function tapHandle()
  local r = find(page .. "/List/Handle").rect
  tap { r[1] + r[3] / 2, r[2] + r[4] / 2 }
end
local restart = page .. "/PanelTools(Clone)"
local function seconds() return tonumber((text(clock) or ""):match("^(%d+)s$")) end

step "the tool opens with its list slid out and the clock at 30 s"
panel.open()
panel.tap("虚拟乐器工具")
waitUntil(function() return visible(page .. "/Gui/Play") end, 10, "the instrument tool")
wait(0.5)
expect(listX() < -200, "the list slid out: " .. listX())
expect(visible(page .. "/List/Handle"), "its handle on the screen")
expectText(clock, "30s")
screenshot "virtual-tools-start.png"

step "two quick taps on the handle slide the list in once"
tapHandle()
frames(3)
tapHandle()
wait(3)
expect(math.abs(listX()) < 1, "the list slid in: " .. listX())
screenshot "virtual-tools-list.png"

step "the guitar comes from its delivered archive, and the list slides out"
reveal(page .. "/List/content/Guitar", page .. "/List", { 0, 300 })
tap(page .. "/List/content/Guitar")
waitUntil(world .. "Guitar(Clone)/Shape/Strings/String1", 30, "the guitar")
wait(3)
expect(listX() < -200, "the list slid out again: " .. listX())
wait(2) -- the entrance turn settles

step "Play runs the clock, a string sounds, Pause holds the clock"
tap(page .. "/Gui/Play")
waitUntil(function() return seconds() == 29 end, 5, "the clock running")
outputPeak()
wait(1)
local quiet = outputPeak()
local plucks = #calls.texts("MidiToolbox.playArpeggio")
hold(world .. "Guitar(Clone)/Shape/Strings/String1", 1)
local loud = outputPeak()
expect(#calls.texts("MidiToolbox.playArpeggio") == plucks + 1, "the string played one note")
expect(loud > 0.02 and loud > 4 * quiet, ("the string is heard: peak %.4f, %.4f before"):format(loud, quiet))
looks.check "virtual-tools-playing"
screenshot "virtual-tools-playing.png"
tap(page .. "/Gui/Pause")
local held = seconds()
wait(3)
expect(seconds() == held, "the clock held at " .. tostring(held) .. ", not " .. tostring(seconds()))

step "the switch turns touch off and on, the turn-back button puts the model straight"
tap(page .. "/TouchSwitch")
wait(1)
tap(page .. "/TouchSwitch")
wait(1)
tap(page .. "/Gui/۞")

step "the time runs out: the restart panel arms the next round"
tap(page .. "/Gui/Play")
waitUntil(function() return visible(restart .. "/Panel/Button (1)") end, 40, "the restart panel")
looks.check "virtual-tools-time-up"
screenshot "virtual-tools-time-up.png"
tap(restart .. "/Panel/Button (1)")
wait(0.5)
expect(not exists(restart), "the restart panel gone")
expectText(clock, "30s")
tap(page .. "/Gui/Play")
waitUntil(function() return seconds() == 29 end, 5, "the next round running")

step "Stop hides the clock; back leaves"
tap(page .. "/Gui/Stop")
wait(0.5)
expect(not visible(clock), "the clock hidden")
tap(page .. "/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
