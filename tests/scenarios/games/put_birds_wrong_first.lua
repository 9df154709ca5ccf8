-- Place the birds, each bird first dropped on a wrong line: it flies back, and the next drop puts it on its note.
-- Every pair is placed, so the round is passed with its points, but the card's stars count only the birds placed
-- at the first try: none here, so one star, and the card names the wrong drops.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.put

local function wrongAnswers()
  local out = {}
  for _, a in ipairs(trace("answer")) do
    if a.name == "wrong" then out[#out + 1] = a end
  end
  return out
end

step "open place the birds"
openCard("games", "put-birds")
waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 15, "the bird to place")
waitUntil(function() return soundEnds("pair-1.mp3") == 1 end, 10, "the first pair heard")

step "each bird on the fourth line first, then on its own"
-- Sol on the second line, Re on the fourth, Fa on the fifth: the third line is wrong for each.
local targets = { 1, 3, 4 }
for i, line in ipairs(targets) do
  waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == (i - 1) .. "/3" end, 10, "pair " .. i)
  waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 10, "the bird of pair " .. i)
  wait(0.5)
  local wrongBefore = #wrongAnswers()
  birds.place(2)
  waitUntil(function() return #wrongAnswers() == wrongBefore + 1 end, 3, "the wrong drop of pair " .. i)
  expectText(game .. "GameCount/TotalNumBG/LevelText", (i - 1) .. "/3")
  if i == 1 then
    wait(1)
    expectText(game .. "GameCount/CorrectBirdNumBG/CorrectText", "0")
    looks.check "put-birds-wrong"
    screenshot "put-birds-wrong.png"
  end
  wait(0.8)
  birds.place(line)
  waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == i .. "/3" end, 5, "pair " .. i .. " placed")
end

step "passed with its points, and one star"
waitUntil(birds.over, 15, "the game-over panel")
local shown = endings.read()
expect(shown.won, "the round is passed")
expect(shown.stars == 1, "one star for three birds placed only after a wrong drop: " .. shown.stars)
expect(shown.score == "90", "one wrong drop still earns a bird its thirty: " .. tostring(shown.score))
expect(shown.words:find("放错了3次", 1, true), "the card names the three wrong drops: " .. shown.words)
looks.check "put-birds-wrong-first-result"
screenshot "put-birds-wrong-first-result.png"
