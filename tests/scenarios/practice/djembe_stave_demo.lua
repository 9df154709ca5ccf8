-- options: --open DrumStaveScene
-- The stave scene opened without a practice plays its packaged demo: "Twinkle, Twinkle, Little Star" on the djembe,
-- the notes with the hands under them below the demo video, with its music. A run struck through to its end posts
-- nothing (there is no practice to post to) and still ends on the card.
local djembe = require "steps.djembe"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local page = "Canvas/DrumStavePage"
local practice = page .. "/DrumStavePractice"

step "the demo opens with its title, its video and the advanced display"
waitUntil(page .. "/PlayButton", 25, "the scene")
wait(1)
expectText(page .. "/TopBar/TitleBox/Title", "小星星")
expect(visible(practice .. "/VideoPlayer"), "the demo video")
expect(visible(djembe.measures(practice)), "the measures")
local first = djembe.beats(practice) .. "/ccNode-1"
expect(exists(first .. "/imageNode-doColor"), "a note head")
expect(not visible(page .. "/Djembe"), "the drum struck is the video's: the stand's would lie under the strip")
looks.check "djembe demo start"
screenshot "djembe_stave_demo_start.png"

step "play: the music and the video start after the count-down, and the strokes are judged"
tap(page .. "/PlayButton")
waitUntil(function() return visible(practice .. "/Countdown") end, 2, "the count-down")
djembe.strikeAlong(practice, 6)
local music = false
for _, e in ipairs(trace("sound")) do if e.name:find("BGAudioRes/test.mp3", 1, true) then music = true end end
expect(music, "the demo's music plays")
looks.check "djembe demo mid-play"
screenshot "djembe_stave_demo_mid.png"

step "struck to the end: nothing is posted, and the run ends on the card with the way back"
djembe.strikeToEnd(practice)
local card = strokes.result()
expect(#requests("students/play_score") == 0, "no post without a practice")
expect(visible(card .. "/AgainButton"), "again on the card")
looks.check "djembe demo result"
screenshot "djembe_stave_demo_result.png"
expect(#trace("error") == 0, "no fault")
