-- options: --play-early --developer
-- The fishing game in its stand-alone mode, hosted by the developer's mini-game scene from a card: the child strums
-- G while the net asks for C until the minute runs out. One report, status 2 and mode -1, nothing posted; the game
-- starts over at once and its own card says what happened, and "再玩一次" plays the new run.
local looks = require "steps.looks"
local fishing = require "steps.fishing"
local alone = require "steps.alone"
local files = "{origin}files/games/fishing/"
alone.card { id = "fishing-alone", title = "捕鱼闯关", title_en = "Fishing alone", game_type = 53, data_type = 1,
             files = files,
             levels = { '{"game_id":"fish-53","level_number":"1","material_data":[{"qvt":"' .. files ..
                        'fishing_chords.qvt","countdown":"60","maxRound":"2","notePlayNum":"2","fishDistance":"400",' ..
                        '"bgMusic":"' .. files .. 'sea_song.mp3"}]}' } }
fishing.use "MiniGameDev"
local game = fishing.game
local report = "MiniGameDev/ReportBand/Report"

step "wrong chords catch nothing"
openCard("games", "fishing-alone")
fishing.open()
expect(not visible("MiniGameDev/ReportBand"), "no empty report band over the game before it reports")
looks.check "fishing-mini-start"
screenshot "fishing-mini-start.png"
fishing.wrongChords "fishing-mini-mid"

step "the time runs out: one report, status 2, and the game starts over"
waitUntil(fishing.card, 60, "the game's own card")
expect(text(report) == "报告 1：status 2 · score 0 · passCut 0 · allCut 0 · mode -1",
       "the report as the game gave it: " .. text(report))
expect(visible(report), "the report band shows the report")
expect(text(fishing.card):find("时间到了", 1, true), "the card says the time ran out: " .. text(fishing.card))
expectText(game .. "CountDown/Text", "01:00")
expectText(game .. "FishTank/Score", "0")
expect(fishing.chord() == "C", "the new run asks for C again")
wait(2) -- the stars have come
looks.check "fishing-mini-lost"
screenshot "fishing-mini-lost.png"
expect(#requests("mini/upload_data/") == 0, "the stand-alone mode posts nothing")

step "played again"
tap "MiniGameDev/GameOverPanel/Card/LeftButton"
waitUntil(function() return text(game .. "CountDown/Text") == "00:58" end, 15, "the new run's count-down")
expect(not exists(fishing.card), "the card has gone")
wait(3)
expect(text(report):find("报告 1：", 1, true), "one report only: " .. text(report))

step "back home"
tap "MiniGameDev/Back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 10, "the home screen")
