-- The drawn fingerboard in free practice on the guitar, from the chord library's own button: an empty selection
-- cannot start; a chord held whole slides on to the next one, the last one back to the first, and no result comes.
local fb = require "steps.fingerboard"

step "an empty selection cannot start"
fb.openGuitarLibrary()
tap(fb.entrance .. "/ok")
wait(0.3)
expect(#toasts("请添加和弦组～") == 1, "OK with nothing chosen asks for chords")
expect(not visible(fb.modes), "and opens no mode panel")

step "the entrance: a chord deleted by its own cross, one moved by a long press"
fb.pick({ "C", "Am", "C" })
expect(not visible(fb.entrance .. "/tip"), "the hint goes once a chord is chosen")
expect(#fb.listed() == 3, "three chords listed")
-- The second C's own entry goes, not the first equal one.
tap(fb.listed()[3] .. "/close")
wait(0.6)
expect(#fb.listed() == 2, "two chords left")
-- Am, held and then dragged left past the slot of C, takes the first place.
local at = find(fb.listed()[2]).rect
holdAndDrag(fb.listed()[2], { -2 * at[3], 0 }, 0.6)
wait(0.6)
fb.pick({ "D" })
screenshot "fingerboard-free-chosen.png"

step "three chords in free practice"
fb.start("freedom")
expect(not visible(fb.board .. "/band/shield/play"), "free practice has no play button")
local names = {}
for i = 0, 2 do names[#names + 1] = text(fb.board .. "/band/strip/content/block" .. i .. "/name") end
expect(table.concat(names, " ") == "Am C D", "the blocks in the order chosen: " .. table.concat(names, " "))
wait(1)
local c = fb.dots()
expect(#c == 3, "Am shows three dots, got " .. #c)
screenshot "fingerboard-free-start.png"

step "a strum with nothing held sounds the open strings; two fingers of three do not move on"
local r = find(fb.board .. "/strum").rect
drag({ r[1] + r[3] / 2, r[2] + r[4] - 4 }, { r[1] + r[3] / 2, r[2] + 4 }, 0.3)
press({ c[1], c[2] }, 0.5)
wait(1.5)
expect(#fb.dots() == 3 and fb.dots()[1] == c[1], "still on Am")

step "each chord held whole slides on, the last back to the first"
-- The strings the dots lie on name the chord shown (the top string is 1).
local function strings()
  local out = {}
  for _, path in ipairs(fb.dots()) do out[#out + 1] = tostring(tonumber(path:match("dot(%d+)$")) + 1) end
  return table.concat(out, "")
end
local seen = { strings() }
for round = 1, 4 do
  fb.holdAndStrum(0.5)
  wait(2.2)
  seen[#seen + 1] = strings()
  expect(seen[#seen] ~= seen[#seen - 1], "round " .. round .. " moved on from " .. seen[#seen - 1])
  if round == 2 then screenshot "fingerboard-free-playing.png" end
end
expect(seen[4] == seen[1] and seen[5] == seen[2], "after D comes Am again: " .. table.concat(seen, " "))
expect(not visible(fb.result), "free practice shows no result")
expect(#trace("error") == 0, "no fault")
