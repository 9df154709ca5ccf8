-- The drag-bar-line game: a finger carries each bar line from the tray onto the staff, between two note heads.
local dragbar = {}

--- Plays the game found at `root` (a path ending in "/"): the game show's host unless told.
function dragbar.use(root)
  dragbar.game = root
  dragbar.button = root .. "bottomButton"
end
dragbar.use "GameShowScene/Host/GAnswer_DragBarLineGame(Clone)/"
local function track() return dragbar.game .. "staffCard/staff/content/track-0" end

--- Waits for a question: its staff and `pieces` bar lines in the tray.
function dragbar.question(pieces)
  waitUntil(function() return exists(dragbar.game .. "tray/" .. pieces .. "/" .. pieces) end, 15, "the tray's bar lines")
  wait(0.6)
end

--- Carries bar line `number` from the tray to the staff, halfway between the heads of beats `a` and `b`.
function dragbar.between(number, a, b)
  local beats = track() .. "/beatContentNode/ccNode-"
  local xa, xb = find(beats .. a).rect[1], find(beats .. b).rect[1]
  local middle = find(track()).rect[2] + 60
  drag(dragbar.game .. "tray/" .. number .. "/" .. number, { (xa + 36 + xb) / 2, middle }, 0.4)
  wait(0.7)
end

--- Places bar lines 1, 2 … between the beat pairs given, then submits.
function dragbar.answer(pairs)
  for i, p in ipairs(pairs) do dragbar.between(i, p[1], p[2]) end
  waitUntil(function() return visible(dragbar.button) and text(dragbar.button .. "/label") == "提交" end, 3,
            "the submit button")
  tap(dragbar.button)
end

--- Waits for the bottom button to offer `word` after an answer ("下一题", "再来一次") and takes it.
function dragbar.goOn(word)
  waitUntil(function() return visible(dragbar.button) and text(dragbar.button .. "/label") == word end, 5, word)
  tap(dragbar.button)
end

-- The three folk tunes of the long set: the beats on either side of each missing bar line.
dragbar.mary = { { 6, 7 }, { 9, 10 } }
dragbar.brother = { { 3, 4 }, { 10, 11 } }
--- A wrong answer of `pieces` bar lines: the first inside the first measure.
function dragbar.wrongly(pieces)
  local answer = { { 0, 1 } }
  for i = 2, pieces do answer[i] = ({ { 3, 4 }, { 6, 7 }, { 9, 10 } })[i] end
  return answer
end

--- The long set's first question, Twinkle, answered with a bar line in the middle of a measure, with look checks
--- under `name` (and `atStart`, when given, called once the question shows); it goes on to the next question.
function dragbar.twinkleWrong(name, atStart)
  local looks = require "steps.looks"
  local game = dragbar.game
  step "Twinkle: a bar line in the middle of a measure is wrong"
  dragbar.question(3)
  looks.check(name .. "-start")
  screenshot(name .. "-start.png")
  if atStart then atStart() end
  dragbar.between(1, 0, 1)
  dragbar.between(2, 6, 7)
  looks.check(name .. "-mid")
  screenshot(name .. "-mid.png")
  dragbar.between(3, 10, 11)
  tap(dragbar.button)
  waitUntil(game .. "error", 3, "the try-again picture")
  wait(0.4)
  looks.check(name .. "-wrong")
  screenshot(name .. "-wrong.png")
  expectText(game .. "scoreObj/starText", "00")
  dragbar.goOn "下一题"
end

return dragbar
