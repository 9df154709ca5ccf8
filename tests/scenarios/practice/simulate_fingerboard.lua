-- The drawn fingerboard, timed to the beat: two chords from the chord library play three times each, one a bar. Held just
-- after each bar begins, every chord is perfect and the run is graded A with the plus mark; a run with nothing held
-- scores nothing.
local fb = require "steps.fingerboard"

step "choose two chords and the timed mode"
fb.openShelf()
fb.pick({ "G", "Dm" })
expect(not visible(fb.entrance .. "/tip"), "the hint goes once a chord is chosen")
screenshot "fingerboard-chosen.png"
fb.start("fixation")
expect(visible(fb.board .. "/band/shield/play"), "a timed run has a play button")
expect(exists(fb.board .. "/band/strip/content/block0"), "the first block is on the strip")
screenshot "fingerboard-start.png"

step "a touch before play does nothing"
local first = fb.dots()
expect(#first == 3, "G shows three dots, got " .. #first)
press(first, 0.3)
expect(not visible(fb.board .. "/neck/rightFlash"), "nothing is judged before play")

step "count in and play every chord just after its bar begins"
tap(fb.board .. "/band/shield/play")
local playStart = now() + 3
frames(2)
expectText(fb.board .. "/countIn/count", "3")
wait(1)
expectText(fb.board .. "/countIn/count", "2")
wait(1)
expectText(fb.board .. "/countIn/count", "1")
wait(1.05)
expect(not visible(fb.board .. "/countIn"), "the count-in is over")
-- Bar n (from 1) begins 4 n seconds in; each chord is perfect for a little over half a second from then.
local sawLast = false
for bar = 1, 6 do
  wait(playStart + 4 * bar + 0.08 - now())
  local held = fb.holdAndStrum(0.5)
  expect(held >= 1, "bar " .. bar .. " has dots")
  expect(text(fb.board .. "/band/wordMask/word") == "perfect", "bar " .. bar .. " is " .. text(fb.board .. "/band/wordMask/word"))
  if bar == 3 then screenshot "fingerboard-playing.png" end
  sawLast = sawLast or exists(fb.board .. "/band/strip/content/block5")
end
expect(sawLast, "the sixth block came onto the strip")
expect(not exists(fb.board .. "/band/strip/content/block6"), "two chords make six blocks")

step "the result: A with the plus mark, 360, every chord at 100%"
waitUntil(function() return visible(fb.result .. "/card") end, 12, "the result")
wait(1.2)
expect(fb.grade() == "a", "the grade is A, got " .. fb.grade())
expect(visible(fb.result .. "/card/gradeHolder/plus"), "with the plus mark")
expectText(fb.result .. "/card/score", "3<size=10> </size>6<size=10> </size>0")
local rows = {}
for _, name in ipairs(find(fb.result .. "/card/bottom/list/content").childNames) do
  local row = fb.result .. "/card/bottom/list/content/" .. name
  if visible(row) then rows[#rows + 1] = text(row .. "/name") .. " " .. text(row .. "/percent") end
end
expect(#rows == 2, "two rows, got " .. #rows)
expect(rows[1] == "G和弦: 100%" and rows[2] == "Dm和弦: 100%", "rows " .. table.concat(rows, ", "))
screenshot "fingerboard-result.png"

step "again, and a run with nothing held scores nothing"
tap(fb.result .. "/card/again")
wait(0.5)
expect(not visible(fb.result), "again closes the result")
tap(fb.board .. "/band/shield/play")
waitUntil(function() return visible(fb.result .. "/card") end, 40, "the second result")
wait(1.2)
expect(fb.grade() == "f", "the grade is F, got " .. fb.grade())
expect(not visible(fb.result .. "/card/gradeHolder/plus"), "no plus mark")
expectText(fb.result .. "/card/score", "0")
screenshot "fingerboard-failed.png"

step "leave: the library keeps the two chords"
tap(fb.result .. "/card/quit")
waitUntil(function() return visible(fb.entrance .. "/ok") end, 10, "back in the library")
expect(find(fb.entrance .. "/list/content").children >= 2, "the chosen chords are still listed")
expect(#(trace("error")) == 0, "no fault")
