-- Playing the crocodile picture game as a child: wait for each note's picture to swim into the middle, then sing
-- it, tap its bells or press its key.
local looks = require "steps.looks"
local croc = {}

croc.game = "GameShowScene/Host/SmallCrocodileGame(Clone)"
croc.content = croc.game .. "/ContentNode/SinglePictureBeatContentNode"
croc.picture = croc.content .. "/sccNode-0/simageNode"
croc.star = croc.picture .. "/simageNode0"
croc.score = croc.game .. "/Bg/ScoreBg/ScoreText"
croc.switch = croc.game .. "/Bg/SelectPianoToggle"
croc.bells = croc.game .. "/Bells/"

--- The picture on show has arrived in the middle of the screen (and shows `sprite`, when given).
function croc.arrived(sprite)
  local p = find(croc.picture)
  if not (p and p.visible and p.rect) then return false end
  if sprite and not (p.sprite and p.sprite:find(sprite, 1, true)) then return false end
  local middle = screenSize()[1] / 2
  return math.abs(p.rect[1] + p.rect[3] / 2 - middle) < 4
end

--- Waits up to `seconds` (15) for the next picture (the one showing `sprite`) to arrive; `what` names it.
function croc.await(sprite, what, seconds)
  waitUntil(function() return croc.arrived(sprite) end, seconds or 15, what or sprite)
  frames(2) -- it takes answers once its slide has ended
end

--- Waits for the picture showing `sprite` (named `what`) and answers it with `answer` (a function: a note sung or
--- played, a bell tapped), again while its points have not come, until the score reads `points`.
function croc.answer(sprite, what, answer, points, seconds)
  croc.await(sprite, what, seconds)
  local untilTime = now() + 8
  while text(croc.score) ~= points do
    if now() > untilTime then fail("waited for " .. what .. " to be taken, the score is " .. text(croc.score)) end
    answer()
  end
end

--- The game is running: the start-up advert, the host's start and the game's own count-down are over.
function croc.waitForPlay()
  waitUntil(croc.game .. "/Bg", 20, "the game")
  wait(8)
end

--- How many times a sound whose name holds `name` has played.
function croc.played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

--- The first picture (showing `sprite`, named `what`) answered wrong and then right: the screen is looked at as it
--- arrives (`shot`-start) and after the right answer (`shot`-right); `wrong` answers it wrongly, which is heard and
--- scores nothing, and `right` answers it.
function croc.wrongThenRight(sprite, what, shot, wrong, right)
  croc.await(sprite, what)
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  local wrongBefore = croc.played("uhOh")
  wrong()
  waitUntil(function() return croc.played("uhOh") > wrongBefore end, 3, "the wrong answer heard")
  expectText(croc.score, "0")
  right()
  looks.check(shot .. "-right")
  screenshot(shot .. "-right.png")
end

return croc
