-- Beat gems, tapped at a steady pace without listening: a tap every 0.6 s lands on most pulses' windows and catches
-- more gems than the pass rate asks, but no more than tapping at random catches. The round is not passed, and the
-- card does not praise it.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.gems
local counter = game .. "CountPanel/BirdNumBG/ResuceText"

step "open beat gems"
openCard("games", "rhythm-gems")
waitUntil(counter, 15, "the counter")

step "a tap every 0.6 s on the field until the end"
local started = now()
while not visible(birds.over) and now() - started < 60 do
  local field = find(game .. "TouchImg").rect
  if field then __tap(field[1] + field[3] * 0.7, field[2] + field[4] / 2) end
  wait(0.6)
end
local caught = tonumber(text(counter):match("^(%d+)/8$"))
expect(caught and caught >= 5, "more gems than the pass rate of 60 asks: " .. tostring(text(counter)))

step "not passed"
waitUntil(birds.over, 20, "the game-over panel")
local sent = endings.check(92, "lost", { score = tostring(caught), stars = 1 })
expect(sent:find('"completed_status":"3"', 1, true), "reported not passed: " .. sent)
screenshot "beat-gems-steady-taps.png"
