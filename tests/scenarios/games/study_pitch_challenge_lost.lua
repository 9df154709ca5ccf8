-- The study-pitch game (type 89) as a challenge's game, left to itself: every note rides past into the fire, the
-- tries run out, and the card lets the child go on ("继续") with nothing eaten. The challenge records the run once,
-- as not passed, and goes home as the game asks; before that, leaving in the count-down or mid-play recorded nothing.
local study = require "steps.study_pitch"

local route = "students/play_score/8901"
local function home()
  waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
            "the home screen")
  wait(2)
  for _, card in ipairs({ "GameOverPanel", "DialogPanel", "ChallengeResultPanel" }) do
    expect(not exists(card), "no " .. card .. " over the home screen")
  end
end

step "leaving in the count-down records nothing"
openCard("games", "study-pitch-challenge")
waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in the challenge")
local game = find("GRhythm_StudyPitchGame(Clone)").path
waitUntil(game .. "/StaffCard", 20, "the game's staff")
expect(visible(game .. "/StaffCard/Mask"), "still counting down")
tap(game:match("^(.-)HomeWorkContainer/") .. "Back")
home()
expect(#requests(route) == 0, "a run left before play is not recorded: " .. tostring(requests(route)[1]))

step "leaving mid-play records nothing"
local back = study.openInHost("study-pitch-challenge")
wait(3)
tap(back)
home()
expect(#requests(route) == 0, "a run left mid-play is not recorded: " .. tostring(requests(route)[1]))

step "nothing played: the tries run out"
study.openInHost("study-pitch-challenge")
waitUntil(function() return visible(study.over .. "/Next") end, 400, "the card's way on after the last try")
wait(1.5)
expectText(study.endScore, "0")
expect(#requests(route) == 0, "nothing recorded while the card waits")

step "going on: recorded once, as not passed, and home"
tap(study.over .. "/Next")
home()
local sent = requests(route)
expect(#sent == 1, "one result recorded, not " .. #sent)
expect(sent[1] and sent[1]:find('"completed":"2"', 1, true), "not passed: " .. tostring(sent[1]))
