-- The sing fruit game (93) as filmed homework, when the camera's take never comes: the child agrees to be filmed and
-- sings "小星星", but the camera gives no picture. The child still sees how the singing went, and no take is offered
-- to share.
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

s.at("HomeWorkScene/HomeWorkContainer/")

step "the child agrees to be filmed, on a tablet whose camera gives no picture"
cameraPresent(false)
openCard("games", "sing-fruit-homework")
tap(homework.question(30, "sing_no_take_ask.png"))

step "the child sings"
s.countIn()
s.sing(s.song.whole)

step "no take comes: the result shows without it"
waitUntil(function() return exists("PianoResultRankPanel") and visible(find("PianoResultRankPanel").path .. "/Card") end,
          40, "the result panel")
local panel = find("PianoResultRankPanel").path
expect(not exists(panel .. "/Card/Share"), "no take is offered to share")
expect(not visible(s.game .. "Bg/Record"), "the record mark is gone with the filming")
looks.check "sing_no_take_result"
screenshot "sing_no_take_result.png"
expect(#dataFiles("VideoRecord") == 0, "no take in the child's folder")
