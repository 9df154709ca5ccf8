-- Find every C, the second look of the light-the-keys game (version 2), opened from its card on the games shelf: a
-- D is wrong, and the three C keys lit one by one end the run with the twenty points of the two found at the first
-- try (the C found after the D earns nothing).
local report = require "steps.report"
local looks = require "steps.looks"
local row = "MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards/content"
local card = row .. "/Card_light-keys-do"
local game = "GameShowScene/Host/PanelLightenPianoKey(Clone)"
local keys = game .. "/Background/GameArea/Mask/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
local score = game .. "/Background/PanelWidget/PanelScore/Text"

-- Brings the card on screen by dragging the shelf, as a child would.
local function reach(path)
  for _ = 1, 40 do
    local x, _, why = table.unpack(__locate(path))
    if x then return end
    local at = why and tonumber(why:match("off screen, at %((%-?[%d%.]+)"))
    local going = (at and at < 0) and 360 or -360
    for _, name in ipairs(find(row).childNames) do
      local px = table.unpack(__locate(row .. "/" .. name))
      if px then drag(row .. "/" .. name, { by = { going, 0 } }, 0.4); break end
    end
    wait(0.8)
  end
  fail("cannot bring " .. path .. " on screen")
end

step "the card opens the game"
waitUntil(card, 15, "the card")
wait(4) -- the start-up advert has gone
reach(card)
tap(card)
waitUntil(keys .. "40-C  -小字1组", 15, "the keyboard")
wait(1)

step "a D is wrong, a C found after it lights and earns nothing"
tap(keys .. "42-D -小字1组")
wait(0.5)
expect(text(score) == "0", "no points for a D: " .. text(score))
tap(keys .. "52-C    -小字2组")
wait(0.5)
expect(text(score) == "0", "found after a wrong press, no points: " .. text(score))
looks.check "find_c_mid"
screenshot "find_c_mid.png"

step "the other two C keys end the run"
tap(keys .. "40-C  -小字1组")
wait(0.3)
tap(keys .. "64-C  -小字3组")
local sent = report.sentOnce()
expect(sent:find('"score":"20"', 1, true) ~= nil, "two C keys at the first try: " .. sent)
looks.check "find_c_end"
screenshot "find_c_end.png"
