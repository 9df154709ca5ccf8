-- options: --game 112
-- Chord eggs pressed blind: from the start to the end the child sweeps a finger along the keyboard and back, over
-- and over, without looking at the eggs; a finger sliding onto a key presses it. A key that catches no egg costs
-- the next one, so that pressing every key on and on catches next to nothing: the run is lost and reported once.
local endings = require "steps.endings"

local game = "GameShowScene/Host/GRhythm_ChordEggWaterfall(Clone)"
local keys = { "whiteKey_53_fa", "whiteKey_55_sol", "whiteKey_57_la", "whiteKey_59_ti", "whiteKey_60_do",
               "whiteKey_62_re", "whiteKey_64_mi", "whiteKey_65_fa", "whiteKey_67_sol", "whiteKey_69_la" }

step "a finger swept along every key, without looking"
waitUntil(game .. "/Keyboard/whiteKey_60_do", 15, "the keyboard")
local first, last = game .. "/Keyboard/" .. keys[1], game .. "/Keyboard/" .. keys[#keys]
local back, deadline = false, now() + 120
while #requests("mini/upload_data/") == 0 and now() < deadline do
  if visible(first) then
    if back then drag(last, first, 0.3) else drag(first, last, 0.3) end
    back = not back
  end
  wait(0.1)
end
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report")

step "lost, with no more than the eggs earned"
local sent = requests("mini/upload_data/")[1]
log("BLIND    chord eggs: " .. sent)
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
local caught = tonumber(sent:match('"score":"(%d+)"'))
expect(caught and caught <= 20, "at most two eggs caught by chance: " .. sent)
waitUntil(endings.card .. "Content", 15, "the end card")
wait(2) -- the stars have come
local shown = endings.read()
expect(not shown.won and shown.stars <= 1, ("a lost card with at most a star: %d stars"):format(shown.stars))
local strays = 0
for _, a in ipairs(trace("answer")) do
  if (a.text or ""):find("with no egg due", 1, true) then strays = strays + 1 end
end
expect(strays > 0, "the keys with no egg due were judged")
screenshot "chord_eggs_blind.png"
expect(#requests("mini/upload_data/") == 1, "one report")
