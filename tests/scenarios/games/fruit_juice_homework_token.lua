-- The juice game (58) as filmed homework, with the upload token refused: the child taps submit, the upload panel goes
-- away again, the child is told that it did not go up, and nothing is uploaded or handed in; the preview stays, to
-- try again.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
fruit.at("HomeWorkScene/HomeWorkContainer/")
local game = fruit.game

step "filmed and played"
openCard("games", "fruit-juice-homework")
tap(homework.question(30, "fruit-token-ask.png"))
waitUntil("Fruit_1", 10, "the fruits")
fruit.playThrough(3, 1, 12)
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "fruit-token-preview.png")

step "the token is refused"
serverFault("/v2/students/play_score_upload_toke", "fail", -1)
tap(preview .. "/card/submit")
waitUntil(function() return #toasts("上传失败") == 1 end, 10, "the child is told")
local function uploadPanelUp()
  for _, name in ipairs({ "UploadingProgress", "UploadingProgress(Clone)" }) do
    if exists(name) and visible(name) then return true end
  end
  return false
end
expect(not uploadPanelUp(), "the upload panel went away")
expect(homework.uploads() == 0, "nothing uploaded")
expect(#requests("job_submit") == 0, "nothing handed in")
expect(visible(preview .. "/card/submit"), "the take can be handed in again")
screenshot "fruit-token-failed.png"
