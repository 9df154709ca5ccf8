-- options: --game 40
-- The colouring game done after one area and left by the back button from its result panel rather than by "继续":
-- the child finished with the picture, so the run is recorded all the same, once, as "继续" would have recorded it
-- (one area of sixteen: not passed), and the child comes home with no card over it.
local endings = require "steps.endings"
local game = "GameShowScene/Host/FillColorGamePre(Clone)"
local picture = game .. "/PaintArea/ChooseImg"
local palette = game .. "/PaletteObj/ColorGroups"

step "the bird's body painted; done"
waitUntil(function() return exists(picture) and find(picture).picture end, 15, "the picture")
wait(4)
tap(palette .. "/#7CC8F2")
wait(0.6)
local r = find(picture).rect
tap({ r[1] + r[3] * 0.474, r[2] + r[4] * 0.524 })
wait(1.2)
tap(game .. "/EndBtn")
waitUntil(function() return visible(game .. "/ResultPanel") end, 5, "the result panel")
wait(1)
endings.leftWaiting("panel", { { '"completed_status":"2"', 'not passed, as "继续" reports it' } })
