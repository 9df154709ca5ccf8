-- also: --edition main
-- The drum practice from the practice shelf: "Two Tigers" beaten on a drum along the footprints, outside any lesson.
-- A run with every stroke on time is posted to the practice's score with its grade and passes; the rank the reply
-- gives shows on the result card. A run without a stroke grades F, is posted as not passed, and still ends on the
-- card, whose way home leaves the practice.
local drum = require "steps.drum"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local practice = "Canvas/DrumGamePractice"
local panel = practice .. "/DrumGamePanel"
local posts = "students/play_score/41"

step "the scene opens from its card with the score's name and its first beats"
openCard("practice", "drum-feet")
waitUntil(panel .. "/ButtonParent/ControllerButton", 20, "the scene")
wait(1)
expectText(practice .. "/TopContent/TitleBox/Title", "两只老虎")
expect(visible(practice .. "/TopContent/BackButton"), "a way back")
-- The beats run along the paper band, also where the screen turned to landscape as the scene opened.
local band, strip = find(panel .. "/Band").rect, find(panel .. "/DrumBeatParent").rect
local middle = strip[2] + strip[4] / 2
expect(middle > band[2] and middle < band[2] + band[4], "the beats run along the band: " .. middle)
-- Before play the first beat already waits on the band, whole on the screen, in both the turned and the level screen.
local waiting = 0
local beats = find(panel .. "/DrumBeatParent")
for _, name in ipairs(beats.childNames) do
  local note = panel .. "/DrumBeatParent/" .. name .. "/DrumNoteItem0"
  if exists(note) and visible(note) then
    local r = find(note).rect
    if r[1] >= 0 and r[1] + r[3] <= screenSize()[1] then waiting = waiting + 1 end
  end
end
expect(waiting >= 1, "a beat waits on the band before play")
looks.check "the start"
screenshot "drum_game_scene_start.png"

step "play: the top bar goes, the count-down counts, every beat is struck on time"
tap(panel .. "/ButtonParent/ControllerButton")
waitUntil(function() return visible(panel .. "/ShowTimeBG(Clone)") end, 2, "the count-down")
expect(not visible(practice .. "/TopContent"), "the top bar goes while the score plays")
expectText(panel .. "/ShowTimeBG(Clone)/ShowTime", "3")
local delays = drum.strikeAlong(panel, 6)
-- The figure a child feels: from the stroke to its verdict over the beat, in app seconds.
log(strokes.figure(delays))
looks.check "mid-play"
screenshot "drum_game_scene_mid.png"
drum.strikeAlong(panel, drum.hits - 6)

step "the run is posted with its grade, passes, and the rank shows on the card"
strokes.expectPost(posts, 1, { '"is_pass":"1"', '"lesson_id":"drum-class"', '"score_level":"A+"' }, 30)
local card = strokes.result()
expectText(card .. "/Score/Rank/Number", "1") -- the only run of the material is first
looks.check "the result"
screenshot "drum_game_scene_result.png"

step "again, and not a stroke: the run grades F, is posted as not passed and ends on the card"
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
waitUntil(function() return visible(panel .. "/ShowTimeBG(Clone)") end, 5, "the count-down")
local passed = drum.letPass(panel, 4)
wait(1)
expect(visible(passed), "a missed beat stays on the score")
expect(find(passed .. "/DrumNoteItem0").color == "#969696FF", "and turns grey: " .. find(passed .. "/DrumNoteItem0").color)
strokes.expectPost(posts, 2, { '"is_pass":"0"', '"score":"0"', '"score_level":"F"' }, 40)
card = strokes.result()
expectText(card .. "/Score/Rank/Number", "未排名") -- nothing earned has no place
looks.check "the lost result"
screenshot "drum_game_scene_lost.png"
expect(not visible(card .. "/NextButton"), "no way on for a run not passed")

step "the lost card's way home leaves the practice"
tap(card .. "/HomeButton")
waitUntil(function() return not exists(practice) end, 10, "back from the practice")
expect(#trace("error") == 0, "no fault")
