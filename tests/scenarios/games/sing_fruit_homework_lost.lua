-- The sing fruit game (93) as filmed homework, lost: the child agrees to be filmed and then keeps quiet. The take
-- comes back in the preview all the same, and the play's score is posted once as not passed.
local endings = require "steps.endings"
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

s.at("HomeWorkScene/HomeWorkContainer/")
local game = s.game

step "the game asks whether to film; the child agrees"
homework.film("sing-fruit-homework", 30, "sing-homework-lost-ask.png", game .. "Bg/CameraPanel/RawImage")

step "the child keeps quiet while the camera films"
s.countIn()
wait(8)
looks.check "sing-homework-lost-mid"
screenshot "sing-homework-lost-mid.png"

step "the take comes back in the preview"
waitUntil(function() return visible(game .. "Result/PlayPreviewVideo/PlayPreviewVideo(Clone)/card/buttons/submit") end, 120,
          "the preview")
homework.preview(game .. "Result/PlayPreviewVideo", "sing-homework-lost-preview.png")
endings.check(93, "lost")
expect(#requests("play_score/9293") == 1, "the play's score is posted once")
