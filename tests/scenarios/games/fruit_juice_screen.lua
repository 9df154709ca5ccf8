-- The juice game (58) as homework filmed by the screen: a grown-up has switched screen recording on for games; the
-- child agrees to be filmed, catches every fruit while the screen is recorded, and the screen's recording comes back
-- in the preview (no camera file of its own), which is what is handed in.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

fruit.at("HomeWorkScene/HomeWorkContainer/")
local game = fruit.game

homework.filmByScreen("fruit-juice-homework", "fruit-screen-ask.png")
waitUntil("Fruit_1", 15, "the fruits")

step "the child catches every fruit"
local start = now()
fruit.playThrough(10, 1, 12)
expect(text(game .. "ScorePanel/Text") == "100", "every fruit: " .. text(game .. "ScorePanel/Text"))
local played = now() - start

step "the screen's recording comes back in the preview"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "fruit-screen-preview.png")
homework.screenFilmed(played)

step "handing it in"
homework.handIn(preview, 9158)
expect(#toasts("录屏失败") == 0, "the recording did not fail")
waitUntil(function() return visible(game .. "GameEnd/btns/again") end, 10, "again or go on, once handed in")
looks.check "fruit-screen-done"
screenshot "fruit-screen-done.png"
