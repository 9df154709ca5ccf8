-- The scored practices of the practice shelf, each given takes that are not the tune: a wrong tone held for the whole
-- take, and notes played at random. The numbered score ("两只老虎", sung) and the piano evaluation (played) each grade
-- such a take low, post it as not passed, and show no praise; the evaluation's first result of a visit wears the
-- plain badge of a low grade, not the top grade's rosette.
local looks = require "steps.looks"
local screens = require "steps.screens"
local praise = { "真棒", "太棒", "恭喜", "不错", "好棒" }

local function expectUnpraised(what)
  for _, t in ipairs(measured().texts) do
    for _, word in ipairs(praise) do
      expect(not (t.text or ""):find(word, 1, true), ("no praise for %s: %q at %s"):format(what, t.text, t.path))
    end
  end
end

-- Notes no tune of the shelf asks for, in a row that comes round: black keys and a low B, a third of a second each.
local function atRandom(seconds)
  local notes, row = {}, { "C#4", "F#4", "A#3", "D#5", "B2", "G#4", "C#5", "F#3" }
  for i = 1, math.floor(seconds / 0.33) do notes[#notes + 1] = row[(i - 1) % #row + 1] .. ":0.33" end
  return table.concat(notes, " ")
end

local numbered = "NumberedScoreScene/"
local function numberedTake(sounds, what)
  local before = #requests("score/playresult")
  if visible(numbered .. "NewResultRankPanel/Card/AgainButton") then
    tap(numbered .. "NewResultRankPanel/Card/AgainButton")
    wait(1)
    expect(not visible(numbered .. "topBar/back") or find(numbered .. "topBar/back").rect[2] > 750,
           "the top bar slides away again for the next take")
  else
    tap(numbered .. "controls/play")
  end
  wait(1)
  sing(sounds)
  waitUntil(function() return #requests("score/playresult") > before end, 60, "the result of " .. what)
  waitUntil(function() return visible(numbered .. "NewResultRankPanel/Card/AgainButton") end, 10, "the result panel")
  wait(1)
  -- The result card stands alone: the top bar, slid away for the take, waits under it with the song.
  looks.check("numbered-result: " .. what)
  local post = requests("score/playresult")[before + 1]
  log(post)
  expect(post:match('"state":"0"') ~= nil, what .. " does not pass: " .. post)
  expect(post:match('"level":"[AB]') == nil, what .. " is not graded A or B: " .. post)
  expectUnpraised(what)
end

step "the numbered score: a held wrong tone, then notes at random"
openCard("practice", "numbered")
waitUntil(function() return exists(numbered .. "controls/play") end, 20, "the numbered score scene")
frames(10)
looks.check "numbered-start"
numberedTake("F#4:30", "a held wrong tone")
screenshot "scored-takes-numbered-held.png"
numberedTake(atRandom(30), "notes at random")
screenshot "scored-takes-numbered-random.png"
screens.leave({ path = screens.home .. "/Buttons/GrownUpButton", name = "the numbered score" }, 40)

local multi = "MultiScoreScene"
local function multiTake(sounds, what)
  local before = #requests("play_score")
  tap(multi .. "/topBar/playButton")
  wait(5)
  play(sounds)
  waitUntil(function() return visible(multi .. "/resultPanel/content") end, 60, "the result of " .. what)
  wait(1)
  local grade = text(multi .. "/resultPanel/content/scoreText")
  expect(grade ~= "A+" and grade ~= "A" and grade ~= "B", what .. " is not graded A or B: " .. tostring(grade))
  -- The first result of the visit as well as later ones: a low grade wears the plain badge, not the rosette.
  local badge = find(multi .. "/resultPanel/content/badge").sprite or ""
  expect(badge:find("grade_badge_try", 1, true) ~= nil, what .. " wears no rosette: " .. badge)
  expect(#requests("play_score") == before + 1, what .. " is posted once")
  local post = requests("play_score")[before + 1]
  log(post)
  expect(post:match('"score_level":"[AB]') == nil, what .. " is not posted as A or B: " .. post)
  expectUnpraised(what)
end

step "the piano evaluation: a held wrong tone, then notes at random"
openCard("practice", "multiscore")
waitUntil(multi .. "/topBar/playButton", 15, "the practice screen")
multiTake("F#4:30", "a held wrong tone")
looks.check "multiscore-held-tone"
screenshot "scored-takes-multiscore-held.png"
tap(multi .. "/resultPanel/content/close")
wait(0.5)
multiTake(atRandom(30), "notes at random")
screenshot "scored-takes-multiscore-random.png"
