-- The juice game (58) as filmed homework: the child agrees to be filmed, catches every fruit while the camera's
-- picture shows, sees the take played back, and hands it in: the upload token, the host's upload, the homework
-- submit of the material and the statistics of the success.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
local looks = require "steps.looks"

fruit.at("HomeWorkScene/HomeWorkContainer/")
local game = fruit.game

step "the game asks whether to film; the child agrees"
homework.film("fruit-juice-homework", 30, "fruit-homework-ask.png", game .. "CameraPanel/RawImage")

step "the child catches every fruit while the camera films"
waitUntil("Fruit_1", 10, "the fruits")
fruit.playThrough(10, 1, 12)
expect(text(game .. "ScorePanel/Text") == "100", "every fruit: " .. text(game .. "ScorePanel/Text"))

step "the take comes back in the preview, to be handed in"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "fruit-homework-preview.png")
looks.check "fruit-homework-preview"
expect(serverHits("/v3/app/app_up_log") == 0, "nothing counted before the tap")
expect(#dataFiles("VideoRecord") > 0, "the take is in the child's folder")

step "saved to the album once, however often save is tapped"
local function albumSaves()
  local n = 0
  for _, e in ipairs(trace("call")) do if e.name:find("saveVideoToPhotoAlbum", 1, true) then n = n + 1 end end
  return n
end
tap(preview .. "/card/buttons/save")
waitUntil(function() return #toasts("已保存到相册") == 1 end, 10, "saved")
tap(preview .. "/card/buttons/save")
waitUntil(function() return #toasts("已保存到相册") == 2 end, 10, "saved already")
expect(albumSaves() == 1, "one save to the album, not " .. albumSaves())

step "handing it in"
homework.handIn(preview, 9158)
waitUntil(function() return serverHits("/v3/app/app_up_log") >= 2 end, 10, "the tap and the success counted")
expect(#toasts("上传失败") == 0, "no failed upload")
waitUntil(function() return visible(game .. "GameEnd/btns/again") end, 5, "again or go on, once handed in")
expect(not visible(game .. "CameraPanel"), "the camera's picture went with the end")
looks.check "fruit-homework-done"
screenshot "fruit-homework-done.png"
