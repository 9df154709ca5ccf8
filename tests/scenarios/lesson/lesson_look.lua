-- The sample lesson "小星星" as a child who cannot read sees it: the video is drawn, with the narrator's words in the
-- subtitles; the metronome is a small card of beats beside the picture, with no text too small to read; the quiz
-- says its questions aloud and is answered with pictures; the skip button stays inside the practice's frame, clear
-- of the quiz and of the tuner; the ukulele's strings are where the tuner screen has them; and the game has the whole
-- screen and its own pause button, and paused it has the lesson's bars, with its clock and stars out from under them
-- and the practices' numbers kept on the bar, off its lowest row.
local looks = require "steps.looks"
local player = "ZEZErizuz/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"
local quiz = layer .. "contentNode/AnswerModule/card/"
local pass = layer .. "PassButton"

local function rect(path)
  local n = find(path)
  if not n or not n.rect then fail("no rectangle " .. path) end
  return { x = n.rect[1], y = n.rect[2], w = n.rect[3], h = n.rect[4] }
end
local function inside(inner, outer)
  return inner.x >= outer.x and inner.y >= outer.y and inner.x + inner.w <= outer.x + outer.w + 0.5 and
         inner.y + inner.h <= outer.y + outer.h + 0.5
end
local function apart(a, b)
  return a.x + a.w <= b.x or b.x + b.w <= a.x or a.y + a.h <= b.y or b.y + b.h <= a.y
end
-- Every visible text below a node, with its path.
local function texts(path, out)
  local n = find(path)
  if not n or not n.visible then return out end
  if n.text and n.text ~= "" and n.rect then out[#out + 1] = path end
  for _, child in ipairs(n.childNames) do texts(path .. "/" .. child, out) end
  return out
end
local function said(name)
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then return true end end
  return false
end

step "the drawn video plays with the narrator's words"
openCard("lessons", "twinkle")
waitUntil(function() return exists(bottom .. "playButton") end, 15, "the lesson screen")
wait(1)
expectText(player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text", "小星星，我们一起唱！")
screenshot "lesson-look-start.png"

step "the metronome is a card of beats beside the picture"
local metronome = player .. "objectContentNode/Metronome(Clone)"
waitUntil(function() return visible(metronome) end, 30, "the metronome")
wait(1) -- it has come in
local card = rect(metronome)
expect(card.x >= 667, "the card stands right of the picture's middle, at x " .. card.x)
expect(inside(card, { x = 0, y = 0, w = 1334, h = 750 }), "the card is on the screen")
for _, t in ipairs(texts(metronome, {})) do
  expect(rect(t).h >= 24, "no text too small to read: " .. t .. " is " .. rect(t).h .. " high")
end
screenshot "lesson-look-metronome.png"

step "the quiz is said aloud and answered with pictures"
waitUntil(function() return visible(quiz .. "options/option0") end, 30, "the quiz")
wait(1)
expect(said("ask_q1"), "the first question is said aloud")
for i = 0, 2 do
  expect(find(quiz .. "options/option" .. i .. "/picture").picture, "answer " .. i .. " is a picture")
end
expect(inside(rect(pass), rect(layer .. "BG1")), "the skip button is inside the practice's frame")
expect(apart(rect(pass), rect(layer .. "contentNode/AnswerModule/card")), "the skip button is clear of the quiz")
screenshot "lesson-look-quiz.png"
tap(quiz .. "options/option0")
wait(1.2)
expect(said("ask_q2"), "the second question is said aloud")
expect(visible(quiz .. "options/listen0"), "a sound answer has its speaker")
tap(quiz .. "options/listen2")
wait(0.5)
expect(said("opt_meow"), "the speaker plays its answer")
screenshot "lesson-look-quiz-sounds.png"
tap(quiz .. "options/option0")
wait(1.2)
tap(quiz .. "options/option1")
waitUntil(function() return not exists(quiz) end, 5, "the quiz closed after its cheer")

step "the ukulele's strings are where the tuner screen has them"
local tuner = layer .. "contentNode/ORGTunerH(Clone)"
local model = tuner .. "/Instrument/instrumentModel"
waitUntil(function() return visible(model .. "/StringName4") end, 10, "the ukulele tuner")
wait(1.5) -- past the branch's entry fade
expectText(model .. "/StringName1/name", "A")
expectText(model .. "/StringName4/name", "G")
expect(rect(model .. "/StringName1").x > rect(model .. "/StringName4").x, "string 1 is on the right, string 4 on the left")
expect(inside(rect(pass), rect(layer .. "BG1")), "the skip button is inside the practice's frame")
expect(apart(rect(pass), rect(tuner)), "the skip button is clear of the tuner")
screenshot "lesson-look-tuner.png"
tap(pass)

step "the game has the screen; paused, the bars come and its play steps aside from under them"
waitUntil(function() return visible(layer .. "PassButton") and visible(player .. "BaseGameCtrl/GamePause") end, 15,
          "the game practice")
local clock = find("GAnswer_BalanceGame(Clone)").path .. "/time"
expect(not visible(bars), "the lesson's bars leave the playing game's timer and stars alone")
wait(2)
expect(not visible(bars) and visible(clock), "the bars stay away while the game plays")
screenshot "lesson-look-game.png"
tap(player .. "BaseGameCtrl/GamePause")
wait(1)
expect(visible(bars), "paused, the lesson's bars come")
-- A practice's number grows above the bar over a paused video; over the game's lowest row (its note balls) it would
-- stand in the way, so there the dots stay on the bar.
local dotsRow = bottom .. "VideoSeekSlider/EventNodeContent"
local numbers = 0
for _, child in ipairs(find(dotsRow).childNames) do
  local big = find(dotsRow .. "/" .. child .. "/BigNode")
  if big then numbers = numbers + 1 end
  if big and big.visible and big.rect then
    local r = { x = big.rect[1], y = big.rect[2], w = big.rect[3], h = big.rect[4] }
    expect(r.w < 1 or inside(r, rect(bottom)), "the number of dot " .. child .. " stays on the bar, off the game")
  end
end
expect(numbers > 0, "the lesson's practices have their numbered dots")
expect(not visible(clock), "the game's clock steps aside from under the bars")
expect(not visible(player .. "BaseGameCtrl/GameBack"), "one way back, the bars' own")
expect(visible(player .. "BaseGameCtrl/GamePlay"), "paused, the game offers its play button")
for _, path in ipairs({ player .. "BaseGameCtrl/GamePlay", pass }) do
  expect(apart(rect(path), rect(bars .. "topNode")) and apart(rect(path), rect(bottom)), path .. " is clear of the bars")
end
looks.check "lesson-look-game-paused"
screenshot "lesson-look-game-paused.png"
tap(bottom .. "playButton")
wait(1)
expect(not visible(bars), "the bars' play button plays the game on, and the bars go")
expect(visible(player .. "BaseGameCtrl/GamePause"), "the game's own button shows that it plays")
expect(visible(clock), "the clock is back")
tap(player .. "BaseGameCtrl/GamePause")
wait(1)
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return not exists("ZEZErizuz") end, 10, "back on the home screen")
