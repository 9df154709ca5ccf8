-- The djembe score with hands from the practice shelf (a score of show type 7): the notes with the hand pictures
-- under them, the top bar away while it plays. Every stroke on time is posted to the practice as passed, and the way
-- back shows again at the end.
local djembe = require "steps.djembe"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local page = "Canvas/DrumStavePage"
local practice = page .. "/DrumStavePractice"
local posts = "students/play_score/43"

step "the scene opens in the advanced display: notes, hands under them, measures"
openCard("practice", "djembe-stave")
waitUntil(page .. "/PlayButton", 25, "the scene")
wait(1)
expectText(page .. "/TopBar/TitleBox/Title", "两只老虎")
expect(visible(djembe.measures(practice)), "the measures")
local first = djembe.beats(practice) .. "/ccNode-1"
expect(exists(first .. "/imageNode-doColor"), "a note head")
local pictures = 0
for _, name in ipairs(find(first).childNames) do if name == "imageNode" then pictures = pictures + 1 end end
expect(pictures >= 2, "the stem and the hand under the head: " .. pictures)
expect(visible(page .. "/Djembe"), "without a video the drum stands under the strip")
looks.check "djembe stave start"
screenshot "djembe_stave_start.png"

step "play: the top bar goes, and every stroke is struck on time"
tap(page .. "/PlayButton")
waitUntil(function() return visible(practice .. "/Countdown") end, 2, "the count-down")
expect(not visible(page .. "/TopBar"), "the top bar goes while it plays")
djembe.strikeAlong(practice, 8)
looks.check "djembe stave mid-play"
screenshot "djembe_stave_mid.png"
log("struck after the first eight: " .. djembe.strikeToEnd(practice))

step "the run is posted as passed, and the way back shows again"
strokes.expectPost(posts, 1, { '"is_pass":"1"', '"lesson_id":"drum-class"', '"score_level":"A+"' }, 30)
wait(2)
expect(visible(page .. "/TopBar/BackButton"), "a way back")
looks.check "djembe stave result"
screenshot "djembe_stave_result.png"
expect(#trace("error") == 0, "no fault")
