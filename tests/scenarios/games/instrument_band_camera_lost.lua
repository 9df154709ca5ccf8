-- The little band (type 101) as filmed homework, lost: the child agrees to be filmed and then plays none of the
-- beats. The take comes back in the preview, and once it is handed in the result is posted once, with nothing right.
local identify = require "steps.identify"
local endings = require "steps.endings"
local homework = require "steps.homework"
local looks = require "steps.looks"

local game = identify.filmedBand "instrument-band-lost-ask.png"

step "the beats go by unplayed"
wait(6)
identify.shot "instrument-band-lost-play"
waitUntil(function() return visible(game .. "Result/PlayPreviewVideo/PlayPreviewVideo(Clone)/card/buttons/submit") end, 90,
          "the preview")
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "instrument-band-lost-preview.png")
expectText(game .. "ScorePanel/Text", "0")

step "handing it in"
homework.handIn(preview, 9101)
waitUntil(function() return #requests("play_score/9101") > 0 end, 20, "the result after the hand-in")
local sent = endings.check(101, "lost")
expect(sent:find('\\"correctRate\\":0', 1, true), "no beat heard: " .. sent)

step "the card after the hand-in does not cheer a run with no beat played"
waitUntil("LessonCompleteNewPanel2", 15, "the homework's card")
local card = find("LessonCompleteNewPanel2").path .. "/Card/"
expect(not text(card .. "Message"):find("太棒了", 1, true), "not cheered: " .. text(card .. "Message"))
expect(text(card .. "Message"):find("再试一次", 1, true), "asked to try again: " .. text(card .. "Message"))
-- The way back that stood over the question to film has gone back under the card's shade with the rest of the game.
for _, t in ipairs(measured().targets) do
  if t.path == "HomeWorkScene/Back" then
    expect(not t.reachable, "the back button lies under the card's shade, not bright above it")
  end
end
screenshot "instrument-band-lost-card.png"
