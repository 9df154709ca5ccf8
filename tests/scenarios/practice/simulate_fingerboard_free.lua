-- The drawn fingerboard in free practice on the guitar: the barre F is refused, a chord held whole slides on to
-- the next one, the last one back to the first, and no result ever comes; an empty selection cannot start.
local fb = require "steps.fingerboard"

step "the guitar shelf refuses the barre F and an empty selection"
fb.openShelf()
tap(fb.shelf .. "/Guitar")
wait(0.3)
expectText(fb.shelf .. "/Shelf/Chord7/label", "F")
tap(fb.shelf .. "/Shelf/Chord7")
wait(0.3)
expect(#toasts("特殊和弦无法使用") == 1, "the barre F is refused")
tap(fb.entrance .. "/ok")
wait(0.3)
expect(#toasts("请添加和弦组～") == 1, "OK with nothing chosen asks for chords")
expect(not visible(fb.modes), "and opens no mode panel")

step "three chords in free practice"
-- The shelf reads C, G, Am, Em, D, A, E, F on the guitar.
tap(fb.shelf .. "/Shelf/Chord0")
tap(fb.shelf .. "/Shelf/Chord2")
tap(fb.shelf .. "/Shelf/Chord4")
wait(0.3)
fb.start("freedom")
expect(not visible(fb.board .. "/band/shield/play"), "free practice has no play button")
wait(1)
local c = fb.dots()
expect(#c == 3, "C shows three dots, got " .. #c)
screenshot "fingerboard-free-start.png"

step "a strum with nothing held sounds the open strings; two fingers of three do not move on"
local r = find(fb.board .. "/strum").rect
drag({ r[1] + r[3] / 2, r[2] + r[4] - 4 }, { r[1] + r[3] / 2, r[2] + 4 }, 0.3)
press({ c[1], c[2] }, 0.5)
wait(1.5)
expect(#fb.dots() == 3 and fb.dots()[1] == c[1], "still on C")

step "each chord held whole slides on, the last back to the first"
-- The dots lie on strings 2, 4, 5 for C, 2, 3, 4 for Am and 1, 2, 3 for D (the top string is 1).
local function strings()
  local out = {}
  for _, path in ipairs(fb.dots()) do out[#out + 1] = tostring(tonumber(path:match("dot(%d+)$")) + 1) end
  return table.concat(out, "")
end
expect(strings() == "245", "C first, got " .. strings())
for round, next in ipairs({ "234", "123", "245", "234" }) do
  fb.holdAndStrum(0.5)
  wait(2.2)
  expect(strings() == next, "round " .. round .. ": " .. next .. " expected, got " .. strings())
  if round == 2 then screenshot "fingerboard-free-playing.png" end
end
expect(not visible(fb.result), "free practice shows no result")
expect(#trace("error") == 0, "no fault")
