-- options: --game 47
-- The cursor fish (type 47), strummed wrong throughout: the child strums a D chord, which "Twinkle" never asks for,
-- on every beat of two runs. Every beat is judged wrong; the second run passes by the practice's count of runs and
-- lets the child on, to an end card that says the fish heard the ukulele but not one beat was right, neither that it
-- heard nothing nor any praise.
local endings = require "steps.endings"
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"

fish.chord = { D = "A4 D4 F#4 A4" }

local function strumEveryBeatWrong(strip)
  local song = #fish.song
  local wrong = 0
  for _ = 1, song do
    local _, judgedWrong = fish.strumAlong(strip, { "D" })
    wrong = wrong + #judgedWrong
  end
  expect(wrong == song, ("every beat judged wrong: %d of %d"):format(wrong, song))
  waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 30, "the result panel")
  wait(2)
  return find("NewResultRankPanel").path .. "/Card"
end

step "the first run, a D chord on every beat"
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
local card = strumEveryBeatWrong(strip)
expect(not visible(card .. "/NextButton"), "no way on after one run")

step "again, wrong throughout: the practice is passed by its count of runs"
tap(card .. "/AgainButton")
waitUntil(function() return not visible("NewResultRankPanel") end, 5, "a new run")
card = strumEveryBeatWrong(strip)
expect(visible(card .. "/NextButton"), "the way on after the second run")
expect(text(card .. "/Title"):find("可以往下学了", 1, true) ~= nil,
       "the card says the way on is open, not once more: " .. text(card .. "/Title"))
screenshot "cursor_fish_wrong_chords_second.png"
tap(card .. "/NextButton")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the game's report")

step "the end card: heard, and not one beat right"
local shown = endings.read()
expect(not shown.won and shown.stars == 0, "a lost card without stars")
expect(shown.words:find("小鱼听到了琴声，可是一拍也没有弹对", 1, true) ~= nil, "what the fish heard: " .. shown.words)
looks.check "the end"
screenshot "cursor_fish_wrong_chords_end.png"
