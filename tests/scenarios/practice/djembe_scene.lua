-- The djembe practice from the practice shelf, in its simple display: "Two Tigers" struck on a djembe along the hand
-- pictures. A run with every stroke on time is posted to the practice's score as passed; a run without a stroke
-- grades F, is posted as not passed and still ends on the card. The mode panel's words come from the server once;
-- choosing the notes with hands starts the score again in notation.
local api = require "steps.api"
local djembe = require "steps.djembe"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local screens = require "steps.screens"
local page = "Canvas/DrumDjembePractice"
local practice = page .. "/DrumStavePractice"
local posts = "students/play_score/42"

step "the scene opens from its card in the simple display: hand pictures, no measures"
openCard("practice", "djembe-hands")
waitUntil(page .. "/Controls/PlayButton", 25, "the scene")
wait(1)
expectText(page .. "/TopBar/TitleBox/Title", "两只老虎")
expect(not visible(djembe.measures(practice)), "no measures in the simple display")
local first = djembe.beats(practice) .. "/ccNode-1"
expect(exists(first .. "/imageNode_effect") and not exists(first .. "/imageNode-doColor"), "pictures, no note heads")
expect(visible(page .. "/Controls/PlayButton/Play"), "the play picture while paused")
looks.check "djembe start"
screenshot "djembe_scene_start.png"

step "play: the count-down counts from 4, then every stroke is struck on time"
tap(page .. "/Controls/PlayButton")
waitUntil(function() return visible(practice .. "/Countdown") end, 2, "the count-down")
expectText(practice .. "/Countdown/Number", "4")
expect(visible(page .. "/Controls/PlayButton/Pause"), "the pause picture while playing")
local delays = djembe.strikeAlong(practice, 6)
log(strokes.figure(delays))
looks.check "djembe mid-play"
screenshot "djembe_scene_mid.png"
djembe.strikeAlong(practice, djembe.hits - 6)

step "the run is posted with its grade and passes; the rank shows on the card"
strokes.expectPost(posts, 1, { '"is_pass":"1"', '"lesson_id":"drum-class"', '"score_level":"A+"' }, 30)
local card = strokes.result()
expectText(card .. "/Score/Rank/Number", "1") -- the only run of the material is first
expect(find(page .. "/Controls/PlayButton/Play").active, "the run is over: the play picture again")
expect(not visible(page .. "/Controls"), "the controls wait under the card")
looks.check "djembe result"
screenshot "djembe_scene_result.png"

step "again, and not a stroke: the run grades F, is posted as not passed and ends on the card"
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
waitUntil(function() return visible(practice .. "/Countdown") end, 5, "the count-down")
djembe.letPass(practice, 4)
strokes.expectPost(posts, 2, { '"is_pass":"0"', '"score":"0"', '"score_level":"F"' }, 60)
card = strokes.result()
expect(visible(card .. "/HomeButton") and not visible(card .. "/NextButton"), "the way home, and no way on")
looks.check "djembe lost result"
screenshot "djembe_scene_lost.png"

step "again, and the mode panel mid-count: it pauses, asks for its words once, and a tap beside it plays on"
tap(card .. "/AgainButton")
waitUntil(function() return visible(practice .. "/Countdown") end, 5, "the count-down")
tap(page .. "/TopBar/ModeButton")
waitUntil(function() return text(page .. "/Switching/Card/ModeToggle1/Label"):find("小手模式", 1, true) end, 10, "the words")
expect(api.hits("score/score_button_official") == 1, "asked once")
expect(not visible(practice .. "/Countdown"), "the count-down stopped under the panel")
expect(visible(page .. "/Controls/PlayButton/Pause"), "the pause picture: closing the panel plays on")
looks.check "djembe modes"
screenshot "djembe_scene_modes.png"
tap({ 60, 400 })
waitUntil(function() return visible(practice .. "/Countdown") end, 3, "the count-down after the panel")
tap(page .. "/TopBar/ModeButton")
wait(1)
expect(api.hits("score/score_button_official") == 1, "not asked again")

step "the notes with hands: the score starts again in notation, measures and heads, raised"
tap(page .. "/Switching/Card/ModeToggle2")
waitUntil(function() return visible(djembe.measures(practice)) end, 5, "the measures")
waitUntil(function() return visible(practice .. "/Countdown") end, 3, "a new count-down")
expect(exists(first .. "/imageNode-doColor"), "note heads")
expect(not visible(page .. "/Switching"), "the panel closed")
djembe.strikeAlong(practice, 3)
looks.check "djembe advanced"
screenshot "djembe_scene_advanced.png"

step "the settings lie over the back button: their close button shuts them, and a way back leads home"
tap(page .. "/TopBar/SettingButton")
waitUntil(function() return visible(page .. "/Setting/bg/CloseButton") end, 3, "the settings")
looks.check "djembe settings"
screenshot "djembe_scene_settings.png"
tap(page .. "/Setting/bg/CloseButton")
waitUntil(function() return not visible(page .. "/Setting") end, 2, "the settings closed")
tap(page .. "/TopBar/SettingButton")
waitUntil(function() return visible(page .. "/Setting") end, 2, "the settings again")
-- As the screen walks leave a screen: a way back is pressed until the home screen shows.
screens.leave({ path = screens.home .. "/Buttons/GrownUpButton", name = "the djembe practice" }, 4)
expect(#trace("error") == 0, "no fault")
