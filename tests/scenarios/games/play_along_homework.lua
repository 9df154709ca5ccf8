-- Play along (type 109) as homework with recording: the child agrees to be filmed, plays the grand staff on the
-- screen keys, sees the take played back, hands it in (upload token, the host's upload of the video, the homework
-- submit) and gets the result panel.
local playAlong = require "steps.play_along"
local homework = require "steps.homework"
local looks = require "steps.looks"
local game = "HomeWorkScene/HomeWorkContainer/NewPianoGameForMusicScore(Clone)"
local tune = { "C4", "C4", "G4", "G4", "A3", "A3", "G3", "F4", "F4", "E4", "E4", "D3", "D3", "C3" }

step "the host asks whether to film; the child agrees"
openCard("games", "play-along-homework")
tap(homework.question(20, "play_along_homework_ask.png"))
waitUntil(function() return visible(game .. "/Controls/Record") end, 5, "the camera's picture")

step "the child plays the score on the keys while the camera films"
playAlong.waitForPlay(game)
playAlong.playKeys(game, { "C4", "C4", "G4", "G4", "A3", "A3", "G3" })
looks.check "play_along_homework_play"
screenshot "play_along_homework_play.png"
playAlong.playKeys(game, { "F4", "F4", "E4", "E4", "D3", "D3", "C3" })

step "the take comes back in the preview"
local preview = homework.preview(game .. "/VideoResult/PlayPreviewVideo", "play_along_homework_preview.png")
expectText(preview .. "/card/buttons/submit/Text", "提交")

step "handing it in: the token, the host's upload, the homework, the result"
homework.handIn(preview, 9109)
waitUntil(function() return exists("PianoResultRankPanel") end, 10, "the result panel")
local panel = find("PianoResultRankPanel").path
expect(visible(panel .. "/Card"), "the result card shows")
-- Shares, not counts: every note was right, and each was pressed within its beat's timing window.
expectText(panel .. "/Card/Pitch", "100%")
expectText(panel .. "/Card/Rhythm", "100%")
-- The card says the points the counter beside the keys counted, 10 a right note, and three stars.
expectText(panel .. "/Card/Score", "140 分")
expectText(game .. "/ScoreBg/ScoreText", "140")
expect(not visible(game .. "/ScoreBg"), "the counter waits hidden under the card")
expect(exists("MnLayerMask") and not visible("MnLayerMask"), "no copy of the score peeks out")
for i = 1, 3 do
  expect(find(panel .. "/Card/Stars/Star" .. i).sprite == "game_kit/art/star_on", "star " .. i .. " earned")
end
-- Four buttons in one row, each word beside its picture, where it can be as large as the card's other words.
local row
for _, name in ipairs({ "PlayBack", "Again", "Next", "Share" }) do
  local button, icon, word = find(panel .. "/Card/" .. name), find(panel .. "/Card/" .. name .. "/Icon"),
                             find(panel .. "/Card/" .. name .. "/Word")
  row = row or button.rect[2]
  expect(button.rect[2] == row, name .. " stands in the row")
  expect(word.rect[1] >= icon.rect[1] + icon.rect[3], name .. "'s word beside its picture")
end
wait(1)
looks.check "play_along_homework_result"
screenshot "play_along_homework_result.png"
expect(#requests("play_score/9109") == 1, "the score posted once")
-- What is posted keeps to the game's kind: the figures (45 pitch, 10 complete, no recognised timing) and 20 a note.
expect(requests("play_score/9109")[1]:find('"score":"335"', 1, true) ~= nil, "posted: " .. requests("play_score/9109")[1])

step "the child stays on the result: nothing is posted again"
wait(20)
expect(#requests("play_score/9109") == 1, "still posted once, not " .. #requests("play_score/9109"))
expect(#requests("mini/upload_data/") <= 1, "the run reported once: " .. #requests("mini/upload_data/"))
