-- The sing fruit game (93) as filmed homework: the child agrees to be filmed, sings "小星星" while the camera's
-- picture shows, sees the take played back, and hands it in: the upload token, the host's upload, the homework
-- submit of the material and the statistics of the success.
local endings = require "steps.endings"
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

s.at("HomeWorkScene/HomeWorkContainer/")
local game = s.game

step "the game asks whether to film; the child agrees"
openCard("games", "sing-fruit-homework")
local begin = homework.question(30, "sing-homework-ask.png")
expect(#dataFiles("AudioRecord") == 0, "nothing recorded before the answer")
tap(begin)
waitUntil(function() return visible(game .. "Bg/CameraPanel/RawImage") end, 5, "the camera's picture")
expect(visible(game .. "Bg/Record"), "the record mark shows the play is filmed")

step "the child sings while the camera films"
s.countIn()
s.sing(s.song.whole, function()
  looks.check "sing-homework-mid"
  screenshot "sing-homework-mid.png"
end)

step "the take comes back in the preview, to be handed in"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "sing-homework-preview.png")
expect(not visible(game .. "Bg/Record"), "the record mark went when the filming ended")
endings.check(93, "won")
expect(#dataFiles("VideoRecord") > 0, "the take is in the child's folder")
expect(#requests("play_score/9293") == 1, "the play's score is posted once")
expect(serverHits("/v3/app/app_up_log") == 0, "nothing counted before the tap")

step "handing it in"
homework.handIn(preview, 9293)
expect(homework.tokenHits() == 1, "the token was asked for once")
expect(homework.uploads() == 1, "the host uploaded the take once")
-- The log server counts the tap on submit, then the upload's success.
waitUntil(function() return serverHits("/v3/app/app_up_log") >= 2 end, 10, "the tap and the success counted")
expect(#toasts("上传失败") == 0, "no failed upload")

step "the result panel follows the hand-in"
waitUntil(function() return not visible(preview) end, 10, "the preview goes")
wait(1)
looks.check "sing-homework-done"
screenshot "sing-homework-done.png"
