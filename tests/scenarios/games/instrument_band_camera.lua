-- The little band (type 101) as filmed homework with the camera: the child agrees to be filmed, shakes the eggs on
-- every beat while the camera's picture shows, sees the camera's take played back, and hands it in: the upload token,
-- the host's upload of the take, the homework submit with its key, then the result.
local identify = require "steps.identify"
local endings = require "steps.endings"
local homework = require "steps.homework"
local looks = require "steps.looks"

local game = identify.filmedBand "instrument-band-ask.png"

step "the child plays along while the camera films"
identify.play({ 4, 5, 6, 7, 8 }, { 4, 5, 6, 7, 8 })
identify.shot "instrument-band-play"
identify.play({ 9, 10, 11, 12, 13, 14 }, { 9, 10, 11, 12, 13, 14 })

step "the camera's take comes back in the preview"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "instrument-band-preview.png")
expect(not visible(game .. "CameraPanel"), "the camera's picture went with the end")
expect(#dataFiles("VideoRecord") > 0, "the take is in the child's folder")
expect(#requests("job_submit") == 0, "nothing handed in before the tap")
expectText(game .. "ScorePanel/Text", "110")

step "handing it in: the token, the host's upload, the homework with the take's key"
homework.handIn(preview, 9101)
waitUntil(function() return #requests("play_score/9101") > 0 end, 20, "the result after the hand-in")
endings.check(101, "won")
local sent = requests("play_score/9101")
expect(#sent == 1, "one result, not " .. #sent)
expect(sent[1]:find('"result_data":"{\\"replayTimes\\":0,\\"playTimes\\":1,\\"correctRate\\":100}"', 1, true),
       "every beat heard: " .. sent[1])
expect(sent[1]:find('"score":"0"', 1, true) and sent[1]:find('"pass_cut":"0"', 1, true), "no invented score: " .. sent[1])
expect(#requests("job_submit") == 1, "handed in once")
-- A beat the engine answered just after the tree showed it missed is judged once, by the answer.
local judged = {}
for _, a in ipairs(trace("answer")) do
  local beat = (a.text or ""):match("^beat (%d+)")
  if beat then
    expect(not judged[beat], "beat " .. beat .. " judged once, not " .. tostring(judged[beat]) .. " then " .. a.name)
    judged[beat] = a.name
  end
end
wait(1)
expect(not visible(game .. "Record"), "the record light went out with the take")
looks.check "instrument-band-done"
screenshot "instrument-band-done.png"

step "the card cheers the homework played"
waitUntil("LessonCompleteNewPanel2", 15, "the homework's card")
expect(text(find("LessonCompleteNewPanel2").path .. "/Card/Message"):find("太棒了", 1, true), "cheered")
