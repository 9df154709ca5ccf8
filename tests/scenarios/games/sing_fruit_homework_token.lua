-- The sing fruit game (93) as filmed homework, with the upload token refused: the child taps submit, the upload
-- panel goes away again, the child is told that it did not go up, and nothing is uploaded or handed in; the preview
-- stays, to try again.
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
s.at("HomeWorkScene/HomeWorkContainer/")
local game = s.game

step "filmed and sung"
openCard("games", "sing-fruit-homework")
tap(homework.question(30, "sing-token-ask.png"))
s.countIn()
s.sing(s.song.whole)
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "sing-token-preview.png")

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
screenshot "sing-token-failed.png"
