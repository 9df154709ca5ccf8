-- options: --game 47
-- The cursor fish (type 47), five weak takes: each strums the song's first chord right and lets the rest of it pass.
-- The practice asks for one run at grade A or two runs of any grade ("clear_times" 2, locked): the second run lets
-- the child on, and playing again three times more makes no take any better. Going on after the fifth ends on a lost
-- card that says what was played and the grade still to reach: no won card, no stars, no praise and no cheer, and
-- the one result the game posts for every run.
local endings = require "steps.endings"
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

local praise = { "恭喜", "太棒", "真棒", "好棒", "厉害", "通关了", "完美" }
local cheers = { "well_done", "ohYeah", "YouAreGreat", "right_great", "star3", "passtip", "cheer", "applause" }

local function holdsAny(words, list)
  for _, w in ipairs(list) do
    if (words or ""):find(w, 1, true) then return w end
  end
end

local strip, score
--- One take: the first chord right, nothing more. Gives the result panel's card and the running score at the end.
local function weakTake()
  local _, wrong = fish.strumAlong(strip, { "C" })
  expect(#wrong == 0, "the first chord strummed right")
  waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 60, "the result panel")
  wait(2)
  local card = find("NewResultRankPanel").path .. "/Card"
  local title = text(card .. "/Title") or ""
  expect(holdsAny(title, praise) == nil, "no praise over a weak take: " .. title)
  expect(text(card .. "/Level/Badge/Letter") ~= "A", "a weak take is not graded A")
  return card, text(score)
end

step "the first take: one chord right, and the lock holds"
waitUntil("CourseFishGame", 20, "the cursor fish")
strip = fish.strip()
score = find("ScoreBox").path .. "/ScoreText"
local card = weakTake()
expect(not visible(card .. "/NextButton"), "no way on after one weak take")

local shownScore
for take = 2, 5 do
  step(("take %d, played again as weak"):format(take))
  tap(card .. "/AgainButton")
  waitUntil(function() return not visible("NewResultRankPanel") end, 5, "a new run")
  card, shownScore = weakTake()
  expect(visible(card .. "/NextButton"), "the tries let the child on after take " .. take)
  -- The fish grades one beat right of fourteen "C"; the card says the way on is open and celebrates nothing.
  expectText(card .. "/Title", "可以往下学了")
  expect(not visible(card .. "/Level/Rays"), "no rays over a weak take")
end
looks.check "the fifth result"
screenshot "cursor_fish_weak_takes_fifth.png"

step "going on: a lost card that says what was played, and one result"
local since = now()
tap(card .. "/NextButton")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the game's report")
local shown = endings.read()
expect(not shown.won and shown.stars == 0, ("a lost card without stars, not %s with %d"):format(
       shown.won and "won" or "lost", shown.stars))
expect(shown.words:find("这次弹对了1拍，共%d+拍\n还没有达到A级") ~= nil, "what was played and the grade to reach: " .. shown.words)
expect(holdsAny(shown.words, praise) == nil, "no praise on the card: " .. shown.words)
for _, s in ipairs(trace("sound")) do
  if s.t >= since then
    local cheer = holdsAny((s.name or "") .. " " .. (s.text or ""), cheers)
    expect(cheer == nil, "no cheer after a weak take: " .. tostring(s.text or s.name))
  end
end
endings.check(47, "lost", { words = "这次弹对了1拍", score = shownScore })
looks.check "the end"
screenshot "cursor_fish_weak_takes_end.png"
endings.leaveAfterCard(47)
