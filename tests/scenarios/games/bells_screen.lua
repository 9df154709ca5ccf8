-- Ring the bells (type 91) as homework filmed by the screen: a grown-up has switched screen recording on for games;
-- the child agrees to be filmed, presses every bell while the camera's small picture shows, and the screen's
-- recording comes back in the preview: an H.264 film of the game with the microphone's sound, which is what is
-- handed in (upload token, the host's upload, the homework submit, only then the success).
local bells = require "steps.bells"
local homework = require "steps.homework"
local grownUps = require "steps.grown_ups"
local looks = require "steps.looks"
local game = bells.host .. "GWait_RhythmPressClockNew2(Clone)/"

step "a grown-up switches screen recording on for games"
wait(4) -- the start-up advert has gone
grownUps.filmGamesOnScreen()

step "the game asks whether to film; the child agrees and the screen is recorded"
openCard("games", "bells-91-screen")
local begin = homework.question(30, "bells-screen-ask.png")
bells.look("the question")
expect(not visible(game .. "CountDownPanel(Clone)/centerBg"), "no count before the answer")
tap(begin)
waitUntil(function() return visible(game .. "ReplayPanel") end, 5, "the camera's small picture")
expect(not visible(game .. "videoPanel"), "the camera does not film on its own")

step "the child presses every bell while the screen is recorded"
local path, start = bells.open(nil, "GWait_RhythmPressClockNew2", "bells-screen")
expect(visible(game .. "ReplayPanel"), "the small picture shows through the play")
bells.press(path, start, { 1, 2, 3, 4, 5 }, "bells-screen")
bells.look("the play")
bells.press(path, start, { 6, 7, 8, 9, 10, 11, 12, 13, 14 }, "bells-screen")
expectText(game .. "scoreObj/scoreTxt", "140")
local played = now() - start

step "the screen's recording comes back in the preview"
local preview = homework.preview(game .. "VideoPlayBackPanel/PlayPreviewVideo", "bells-screen-preview.png")
expect(not visible(game .. "ReplayPanel"), "the small picture goes with the end")
bells.look("the preview")
expectText(preview .. "/card/buttons/submit/Text", "提交")
local film = screenRecording()
expect(film ~= nil, "a screen recording")
local facts = videoFacts(film)
expect(facts ~= nil, "a video: " .. tostring(film))
log("recording", facts.seconds, facts.width, facts.height, facts.pictures, facts.videoCodec, facts.soundCodec)
expect(facts.videoCodec == "h264" and facts.soundCodec == "aac", "H.264 and AAC: " .. facts.videoCodec)
expect(facts.width == 1334 and facts.height == 750, "the screen's size: " .. facts.width .. "x" .. facts.height)
expect(facts.seconds > played, "the whole play: " .. facts.seconds .. " s of " .. played)
expect(math.abs(facts.pictures - 25 * facts.seconds) <= 3, "25 pictures a second: " .. facts.pictures)
-- A picture from the middle of the play: the staff card, the score badge and the bells, with the camera's picture.
local middle = facts.seconds / 2
for _, spot in ipairs({ { 1180, 410, "the score badge" }, { 1000, 350, "the staff card" } }) do
  log("picture", spot[3], tostring(videoPixel(film, middle, spot[1], spot[2])))
end
expect(#requests("job_submit") == 0, "nothing handed in before the tap")
expect(#dataFiles("VideoRecord") == 0, "the camera made no file of its own")

step "handing it in: the token, the host's upload of the film, the homework, the result"
homework.handIn(preview, 9193)
waitUntil(function() return #toasts("提交成功！！！") == 1 end, 10, "the success, once the homework was taken")
expect(#toasts("提交失败") == 0, "no failed hand-in")
expect(#toasts("录屏失败") == 0, "the recording did not fail")
local card = game .. "PianoResultRankPanel/Card"
waitUntil(function() return visible(card .. "/Score") end, 15, "the result card")
wait(1)
looks.check "bells-screen-result"
screenshot "bells-screen-result.png"
bells.look("the result")
expect(text(card .. "/Score"):find("100", 1, true), "100 points: " .. text(card .. "/Score"))
local sent = requests("play_score/9193")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"pass_cut":"0"', 1, true), "passed: " .. sent[1])

step "again: the question comes back; thinking again plays without filming"
tap(card .. "/Again")
local thinkAgain = homework.question(10, "bells-screen-again-ask.png"):gsub("/Begin$", "/ThinkAgain")
tap(thinkAgain)
waitUntil(function() return visible(game .. "CountDownPanel(Clone)/centerBg") end, 5, "the count of three")
expect(not visible(game .. "ReplayPanel"), "no small picture without filming")
expect(#toasts("录屏失败") == 0, "nothing failed")
