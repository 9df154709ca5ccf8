-- options: --play-early --developer
-- The drag-bar-line game in its stand-alone mode, hosted by the developer's mini-game scene from a card: three folk
-- tunes, each asked once whatever the answer, the scores added up and reported once at the end.
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local alone = require "steps.alone"
local files = "{origin}files/games/drag-bar-lines/"
local function level(id, tune, lines)
  return '{"game_id":' .. id .. ',"level_number":"' .. id .. '","material_data":[{"qvt":"' .. files .. tune ..
         '.qvt","line_index_arr":' .. lines .. '}]}'
end
alone.card { id = "bar-lines-alone", title = "小节线闯关", title_en = "Bar lines alone", game_type = 13, data_type = 2,
             files = files,
             levels = { level(1, "twinkle", "[1,2,3]"), level(2, "mary", "[2,3]"), level(3, "brother_john", "[1,3]") } }
dragbar.use "MiniGameDev/Host/GAnswer_DragBarLineGame(Clone)/"
local game = dragbar.game
local report = "MiniGameDev/ReportBand/Report"

step "Twinkle, right"
openCard("games", "bar-lines-alone")
dragbar.question(3)
looks.check "drag-bar-lines-mini-start"
screenshot "drag-bar-lines-mini-start.png"
dragbar.answer({ { 3, 4 }, { 6, 7 }, { 10, 11 } })
waitUntil(game .. "perfect", 3, "the perfect picture")
dragbar.goOn "下一题"

step "Mary, wrong: no second try in this mode"
dragbar.question(2)
dragbar.answer({ { 0, 1 }, { 9, 10 } })
waitUntil(game .. "error", 3, "the try-again picture")
wait(0.4)
looks.check "drag-bar-lines-mini-mid"
screenshot "drag-bar-lines-mini-mid.png"
dragbar.goOn "下一题"

step "Brother John, right: the scores added up, reported once"
dragbar.question(2)
expect(text(report) == "", "nothing reported before the last tune")
dragbar.answer({ { 3, 4 }, { 10, 11 } })
waitUntil(function() return text(report) ~= "" end, 10, "the report")
expect(text(report) == "报告 1：status 0 · score 200 · passCut 2 · allCut 2 · mode 0",
       "the report as the game gave it: " .. text(report))
waitUntil("MiniGameDev/GameOverPanel/Card/Content", 10, "the end card")
wait(2)
local said = text("MiniGameDev/GameOverPanel/Card/Content")
expect(said:find("你放对了2首歌的小节线，一共3首", 1, true), "the card says what the child did: " .. said)
looks.check "drag-bar-lines-mini-result"
screenshot "drag-bar-lines-mini-result.png"
wait(3)
expect(text(report):find("报告 1：", 1, true), "one report only: " .. text(report))

step "back home"
tap "MiniGameDev/GameOverPanel/Card/RightButton"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 10, "the home screen")
