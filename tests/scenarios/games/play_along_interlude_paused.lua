-- options: --play-early
-- Play along (type 109) whose material starts with a tune to listen to, then the score: paused while the tune
-- plays, the pause silences it, and with it the end that starts the score. Played on, the tune plays again from
-- its start; its end counts the score in, and every note of "Twinkle" pressed as it comes wins the game.
local endings = require "steps.endings"
local heard = require "steps.heard"
local playAlong = require "steps.play_along"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"
local files = "{origin}files/games/play-along/"
local material = '{"data":{"game_type":"109","index":"0","data":[{"game_type":109,"guide_audio":"","guide_video":"",' ..
  '"count":1,"game_data":[{"game_id":1,"bgImg":"","material_data":[{"qvt":"' .. files .. 'twinkle.qvt",' ..
  '"bgMusic":"' .. files .. 'twinkle.mp3","startmusic":"","xiangkuang":"","wait_time":0,"is_max_stave":0,' ..
  '"theme":"1","is_have_record":false,"cur_game_mode":0,"pianoOrKey":1,"emptyIsDog":true,"parts":[' ..
  '{"mode":5,"index":0,"video_url":"","audio_url":"' .. files .. 'interlude.mp3","next":[{"index":1,"precent":0}]},' ..
  '{"mode":4,"index":1,"video_url":"","audio_url":"","next":[{"index":-1,"precent":0}],' ..
  '"data":{"temp":0,"slow_bgMusic":"' .. files .. 'twinkle_slow.mp3","part_index":0}}]}]}]}]}}'
local params = "redirect=GameShowScene&data_type=2&game_id=109&select_index=0&jsonData=" .. material
local card = '{"id":"play-along-interlude","title":"听一听再弹","title_en":"Listen, then play","picture_url":"' ..
             files .. 'card.svg","game_type":109,"scene":"LoadResourceScene","params":"' .. params:gsub('"', '\\"') ..
             '"}'
expect(serverCard("games", card), "the server takes the card")

step "the tune to listen to, paused and played on"
openCard("games", "play-along-interlude")
waitUntil(function() return heard.count("interlude.mp3") > 0 end, 20, "the tune to listen to")
wait(1)
tap "GameShowScene/PlayCtrl"
wait(2)
local resumed = now()
tap "GameShowScene/PlayCtrl"
waitUntil(function() return heard.count("interlude.mp3", resumed) > 0 end, 3, "the tune played again")

step "the tune's end counts the score in"
waitUntil(function() return heard.count("CountDown/go", resumed) > 0 end, 15, "the count-in after the tune")
playAlong.playKeys(game, { "C4", "C4", "G4", "G4", "A4", "A4", "G4", "F4", "F4", "E4", "E4", "D4", "D4", "C4" })
expectText(game .. "/ScoreBg/ScoreText", "140")

step "won, and posted once"
local sent = endings.check(109, "won")
expect(sent:find('"completed_status":"0"', 1, true) ~= nil, "completed: " .. sent)
