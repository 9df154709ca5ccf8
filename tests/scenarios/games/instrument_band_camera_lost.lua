-- The little band (type 101) as filmed homework, lost: the child agrees to be filmed and then plays none of the
-- beats. The take comes back in the preview, and once it is handed in the result is posted once, with nothing right.
local identify = require "steps.identify"
local endings = require "steps.endings"
local homework = require "steps.homework"
local looks = require "steps.looks"

identify.at("HomeWorkScene/HomeWorkContainer/GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/")
local game = identify.game

step "the game asks whether to film; the child agrees"
openCard("games", "instrument-band")
local begin = homework.question(40, "instrument-band-lost-ask.png")
tap(begin)
waitUntil(function() return visible(game .. "CameraPanel/RawImage") end, 5, "the camera's picture")
waitUntil(function() return exists("InstrumentBeat4") end, 30, "the instruments on the score")

step "the beats go by unplayed"
wait(6)
identify.shot "instrument-band-lost-play"
waitUntil(function() return visible(game .. "Result/PlayPreviewVideo/PlayPreviewVideo(Clone)/card/submit") end, 90,
          "the preview")
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "instrument-band-lost-preview.png")
expectText(game .. "ScorePanel/Text", "0")

step "handing it in"
homework.handIn(preview, 9101)
waitUntil(function() return #requests("play_score/9101") > 0 end, 20, "the result after the hand-in")
local sent = endings.check(101, "lost")
expect(sent:find('\\"correctRate\\":0', 1, true), "no beat heard: " .. sent)
