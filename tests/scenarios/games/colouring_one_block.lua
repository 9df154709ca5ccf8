-- options: --game 40
-- The colouring game done after one area, the bird's body, painted over and over: one area of the sixteen is no
-- painting. The result panel shows it without the cheer, going on reports the run as not passed, and the end card
-- counts the area once and says how many are still white, with no praise.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/FillColorGamePre(Clone)"
local picture = game .. "/PaintArea/ChooseImg"
local palette = game .. "/PaletteObj/ColorGroups"
local result = game .. "/ResultPanel"
local card = "GameShowScene/GameOverPanel/Card/"

step "the bird's body painted three times, in three colours; done"
waitUntil(function() return exists(picture) and find(picture).picture end, 15, "the picture")
wait(4)
for _, colour in ipairs({ "#7CC8F2", "#FF7A6B", "#FFC845" }) do
  tap(palette .. "/" .. colour)
  wait(0.6)
  local r = find(picture).rect
  tap({ r[1] + r[3] * 0.474, r[2] + r[4] * 0.524 })
  wait(1.2)
end
tap(game .. "/EndBtn")
waitUntil(function() return visible(result) end, 5, "the result panel")
wait(1)
for _, t in ipairs(trace("sound")) do
  expect(not ((t.name or "") .. (t.text or "")):find("result.mp3", 1, true), "no cheer for one area coloured")
end

step "going on: not passed, and the card tells what is still to colour"
tap(result .. "/ContinueBtn")
waitUntil(card .. "Content", 10, "the end card")
local shown = endings.read()
log(("ENDING   40 one block: %s, %d stars, %q"):format(shown.won and "won" or "lost", shown.stars, shown.words))
expect(not shown.won and shown.stars == 0, "not won, no star")
expect(shown.words:find("你涂了1块颜色，还有15块没有涂哦", 1, true), "the card: " .. shown.words)
expect(not shown.words:find("漂亮", 1, true), "no praise: " .. shown.words)
local sent = requests("mini/upload_data/")
expect(#sent == 1 and sent[1]:find('"completed_status":"2"', 1, true), "reported not passed: " .. tostring(sent[1]))
looks.check "colouring_one_block_end"
screenshot "colouring_one_block_end.png"
