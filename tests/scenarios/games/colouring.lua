-- options: --game 40
-- The colouring game: the singing bird on its drum, sixteen areas to colour. The first colour (blue) is on the brush;
-- the bird's body is painted blue, yellow is picked and the drum's top painted, then the head, the wing, the tail and
-- three parts of the drum's side; a press beside the drawing paints nothing. Done: the painting is saved as a file
-- of its own and shown; save puts it in the album and only then says "保存成功"; going on posts the run as passed
-- (status 0, nothing in the record), and the end card says what was painted: half the picture, two stars.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/FillColorGamePre(Clone)"
local picture = game .. "/PaintArea/ChooseImg"
local palette = game .. "/PaletteObj/ColorGroups"
local result = game .. "/ResultPanel"
local card = "GameShowScene/GameOverPanel/Card/Content"

--- The brush at rest stands in its jar: its tip inside the jar's glass, the jar wholly on the screen.
local function brushInItsJar(when)
  local tip, jar, screen = find(game .. "/Brush/BrushTop").rect, find(game .. "/BrushJar").rect, screenSize()
  local cx, cy = tip[1] + tip[3] / 2, tip[2] + tip[4] / 2
  expect(cx > jar[1] and cx < jar[1] + jar[3] and cy > jar[2] and cy < jar[2] + jar[4],
         when .. ": the brush's tip is in its jar")
  expect(jar[2] >= 0 and jar[2] + jar[4] <= screen[2], when .. ": the jar is on the screen")
end

--- A press on the picture at a share of its width and height from its lower-left corner.
local function paintAt(fx, fy)
  local r = find(picture).rect
  tap({ r[1] + r[3] * fx, r[2] + r[4] * fy })
  wait(1.2)
end

step "the line picture, the palette in its order, blue on the brush"
waitUntil(function() return exists(picture) and find(picture).picture end, 15, "the picture")
wait(4)
expect(table.concat(find(palette).childNames, " ") == "#7CC8F2 #FF7A6B #FFC845 #7BD389 #9B7EDE #F8A",
       "the palette: " .. table.concat(find(palette).childNames, " "))
expect(find(game .. "/Brush/BrushTop").color == "#7CC8F2FF", "blue is on the brush: " .. find(game .. "/Brush/BrushTop").color)
brushInItsJar("at the start")
looks.check "colouring_start"
screenshot "colouring_start.png"

step "the bird's body painted blue; yellow picked and the drum's top painted"
paintAt(0.43, 0.49)
tap(palette .. "/#FFC845")
wait(0.6)
expect(find(game .. "/Brush/BrushTop").color == "#FFC845FF", "yellow is on the brush")
paintAt(0.5, 0.345)
paintAt(0.02, 0.98) -- beside the drawing: transparent, nothing is painted
step "the head, the wing, the tail and three parts of the drum's side"
for _, at in ipairs({ { 0.62, 0.706 }, { 0.464, 0.595 }, { 0.22, 0.587 }, { 0.526, 0.187 }, { 0.362, 0.196 },
                      { 0.685, 0.202 } }) do
  paintAt(at[1], at[2])
end
brushInItsJar("after the dabs")
looks.check "colouring_mid"
screenshot "colouring_mid.png"

step "done: the painting saved as a file of its own and shown"
tap(game .. "/EndBtn")
waitUntil(function() return visible(result) end, 5, "the result panel")
waitUntil(function() return find(result .. "/CompleteImg").picture end, 5, "the painting")
local saved = 0
for _, f in ipairs(dataFiles("")) do if f:match("^%d%d%d%d_game40_%d+%.png$") then saved = saved + 1 end end
expect(saved == 1, "one painting saved under its own name, not " .. saved)
expect(#requests("mini/upload_data/") == 0, "nothing is posted before going on")

step "saved to the album, and only then told so"
tap(result .. "/SaveBtn")
waitUntil(function() return #toasts("保存成功") > 0 end, 5, "the saved toast")
local album = 0
for _, f in ipairs(dataFiles("album")) do if f:match("game40_%d+%.png$") then album = album + 1 end end
expect(album == 1, "the painting is in the album: " .. album)
looks.check "colouring_result"
screenshot "colouring_result.png"

step "going on: passed, with nothing in the record"
tap(result .. "/ContinueBtn")
waitUntil(card, 10, "the end card")
endings.check(40, "won")
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report, not " .. #sent)
expect(sent[1]:find('"completed_status":"0"', 1, true), "passed: " .. sent[1])
expect(sent[1]:find('"raw":""', 1, true), "no record: " .. sent[1])
expect(text(card):find("你涂了8块颜色", 1, true), "the card: " .. tostring(text(card)))
wait(2)
expect(not visible(game .. "/EndBtn") and not visible(game .. "/PaletteObj") and not visible(game .. "/PaintArea"),
       "the easel, the palette and the buttons wait under the card")
looks.check "colouring_end"
screenshot "colouring_end.png"
