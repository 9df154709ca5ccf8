-- options: --game 110
-- One note at a time on a real piano, a wrong note held: D4 sung for two seconds where C4 is asked is one wrong try,
-- told and heard once, not again and again while it lasts; C4 found after it is right but earns nothing.
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"
local keys = game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"

local function count(kind, name)
  local n = 0
  for _, e in ipairs(trace(kind)) do
    if (e.name or ""):find(name, 1, true) then n = n + 1 end
  end
  return n
end

step "D4 held for C4"
waitUntil(keys .. "40-C  -小字1组", 15, "the keyboard")
wait(5.5) -- the start-up advert, the count-down and the first note sliding in
local wrongBefore, uhOhBefore = count("answer", "wrong"), count("sound", "uhOh")
sing "D4:2"
wait(0.5)
expect(count("answer", "wrong") - wrongBefore == 1,
       "one wrong try for the note held: " .. (count("answer", "wrong") - wrongBefore))
expect(count("sound", "uhOh") - uhOhBefore >= 1, "and it is heard")
expect(count("sound", "uhOh") - uhOhBefore <= 2, "once, not all the while it lasts: " .. (count("sound", "uhOh") - uhOhBefore))
expect(text(game .. "/ScorePanel/Text_Score") == "0", "no points")

step "C4 after it: right, for nothing"
-- Held a second, as a child holds the note she found: a sampled choir's D4 rings on under it for half a second, and
-- the C4 is heard steady only once that has died away.
sing "C4:1"
wait(0.5)
expect(count("answer", "right") == 1, "C4 is right")
expect(text(game .. "/ScorePanel/Text_Score") == "0", "but earns nothing: " .. text(game .. "/ScorePanel/Text_Score"))
