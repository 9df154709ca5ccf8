-- options: --game 40
-- The colouring game done at once: the picture is left blank. The result panel shows it without the cheer, going on
-- reports the run as not passed, and the end card asks for colours instead of praising.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/FillColorGamePre(Clone)"
local result = game .. "/ResultPanel"

step "the picture, untouched; done"
waitUntil(function() return exists(game .. "/PaintArea/ChooseImg") and find(game .. "/PaintArea/ChooseImg").picture end,
          15, "the picture")
wait(4)
tap(game .. "/EndBtn")
waitUntil(function() return visible(result) end, 5, "the result panel")
wait(1)
for _, t in ipairs(trace("sound")) do
  expect(not ((t.name or "") .. (t.text or "")):find("result.mp3", 1, true), "no cheer for a blank picture")
end

step "going on: not passed, and the card says so"
tap(result .. "/ContinueBtn")
waitUntil(function() return exists("GameShowScene/GameOverPanel") end, 10, "the end card")
endings.check(40, "lost")
wait(2)
looks.check "colouring_blank_end"
screenshot "colouring_blank_end.png"
