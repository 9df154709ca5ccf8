-- The score-practice scene "GameScene" from the practice shelf: the child chooses the real piano, presses play and
-- plays each note into the microphone as its block reaches the keys. The result goes to "score/playresult", and the
-- rank it answers shows in the result panel "ResultRankPanel".
local looks = require "steps.looks"
local waterfall = require "steps.waterfall"
local scene = "Canvas/GameScene"
local keys = scene .. "/Field/Content/Zoom/PianoCom/whiteKeyGroup/"
local key = { C3 = "28-C   -小字组", G3 = "35-G  -小字组", C4 = "40-C  -小字1组", E4 = "44-E  -小字1组",
              G4 = "47-G  -小字1组" }

step "the scene opens from its card with the score's title and key count"
openCard("practice", "waterfall")
waitUntil(scene .. "/PauseButton", 20, "the scene")
wait(1)
looks.check "game_scene_start"
screenshot "game_scene_start.png"
expectText(scene .. "/Title", "小小钢琴家")
-- Nothing falls until the child presses play, and the button says so.
expect(visible(scene .. "/PauseButton/Play") and not visible(scene .. "/PauseButton/Pause"),
       "the button shows play while the score waits for it")

step "the keys are a finger wide from the start; the child drags them, or the window of the small piano above"
local function left(note) return find(keys .. key[note]).rect[1] end
local c3 = find(keys .. key.C3).rect
expect(c3[3] >= 60 and c3[3] <= 1334 / 15 + 1, ("a white key %.0f wide, 15 to 20 across the screen"):format(c3[3]))
local before = left("C4")
drag({ 667, 100 }, { by = { -300, 0 } }, 0.6) -- along the keys in the middle of the screen
wait(0.5)
expect(left("C4") < before - 200, ("the keys follow the finger: C4 from %.0f to %.0f"):format(before, left("C4")))
before = left("C4")
local window = find(scene .. "/KeyMap/track/handle").rect
drag({ window[1] + window[3] / 2, window[2] + window[4] / 2 }, { by = { 60, 0 } }, 0.6)
wait(0.5)
expect(left("C4") < before - 400, ("the window of the small piano takes the keys along: C4 from %.0f to %.0f"):format(
  before, left("C4")))

step "the real piano is chosen and the score plays"
tap(scene .. "/Input")
local choice = "Canvas/Blocker/Dropdown List/Item 1: 真钢琴"
waitUntil(choice, 5, "the list of inputs")
looks.check "game_scene_inputs"
tap(choice)
frames(3)
tap(scene .. "/PauseButton")
frames(3)
expect(visible(scene .. "/PauseButton/Pause") and not visible(scene .. "/PauseButton/Play"),
       "the button shows pause once the score plays")
-- A pause before the first note: the menu comes down over the top row, and its way on plays on.
tap(scene .. "/PauseButton")
waterfall.pauseMenu(scene)
tap(scene .. "/TopPanel/Card/StartButton")
waitUntil(function() return not visible(scene .. "/TopPanel") end, 2, "the pause menu to go")
expect(visible(scene .. "/PauseButton/Pause"), "the score plays on")
for i, note in ipairs({ "C4", "E4", "C3", "G3", "G4" }) do
  waitUntil(function() return find(keys .. key[note]).color ~= "#FFFFFFFF" end, 15, "the key of " .. note .. " to light")
  play(note .. ":0.5")
  if i == 3 then
    looks.check "game_scene_mid"
    screenshot "game_scene_mid.png"
  end
end

step "the result is posted and the rank shown"
waitUntil(function() return #requests("score/playresult") == 1 end, 15, "the result post")
local sent = requests("score/playresult")[1]
expect(sent:find('"mid":"piano-waterfall"', 1, true) ~= nil, "the score's id: " .. sent)
expect(sent:find('"state":"1"', 1, true) ~= nil, "a passing grade: " .. sent)
waitUntil(function() return exists("ResultRankPanel") end, 10, "the result panel")
wait(1)
looks.check "game_scene_result"
screenshot "game_scene_result.png"
expectText(find("ResultRankPanel").path .. "/Card/Score/Rank/Number", "12")
