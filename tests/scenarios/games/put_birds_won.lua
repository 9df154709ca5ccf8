-- Place the birds, won: three pairs; each time the child hears the pair and drags the second bird up onto the line
-- or space of its note, each at the first try; the round is passed and reported with every star.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.put

step "open place the birds"
openCard("games", "put-birds")
waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 15, "the bird to place")
expectText(game .. "GameCount/TotalNumBG/LevelText", "0/3")
waitUntil(function() return soundEnds("pair-1.mp3") == 1 end, 10, "the first pair heard")
looks.check "put-birds-start"
screenshot "put-birds-start.png"

step "Sol on the second line, Re on the fourth, Fa on the fifth"
local targets = { 1, 3, 4 }
for i, line in ipairs(targets) do
  waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == (i - 1) .. "/3" end, 10, "pair " .. i)
  waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 10, "the bird of pair " .. i)
  wait(0.5)
  birds.place(line)
  waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == i .. "/3" end, 5, "pair " .. i .. " placed")
  if i == 1 then
    looks.check "put-birds-right"
    screenshot "put-birds-right.png"
  end
end

step "the round is passed and reported"
waitUntil(birds.over, 15, "the game-over panel")
local sent = endings.check(10, "won", { score = text(game .. "GameCount/CorrectBirdNumBG/CorrectText") })
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"90"', 1, true), "three pairs of thirty: " .. sent)
looks.check "put-birds-result"
screenshot "put-birds-result.png"
