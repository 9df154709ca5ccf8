-- A child signed out plays the staff practice and then the numbered score from their cards: nothing is sent for
-- either take, so no tip says a score is being sent; each result panel opens all the same.
local grownUps = require "steps.grown_ups"
local scoreTip = require "steps.score_tip"
local home = "MainCanvas/PanelLayer/HomePanel"

step "sign out from the grown-ups' panel"
waitUntil(function() return visible(home .. "/Buttons/GrownUpButton") end, 10, "the home screen")
grownUps.tap("SignInButton")
waitUntil(function() return #toasts("已退出登录") > 0 end, 3, "signed out")
tap(grownUps.panel .. "/CloseButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/GrownUpPanel") end, 5, "the grown-ups' panel closed")

local function resultUp(badge)
  return exists("NewResultRankPanel") and visible(find("NewResultRankPanel").path .. "/Card/" .. badge)
end

step "a staff practice take: its result, with nothing sent and no tip"
local s = "MusicalNotationScene"
openCard("practice", "staff-play")
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the staff practice")
frames(3)
tap(s .. "/TopBar/Buttons/PlayButton")
play "-:2 B4:1 A4:1 G4:2 B4:1 A4:1 G4:2"
waitUntil(function() return resultUp("Level/Badge") end, 40, "the staff practice's result")
wait(1) -- the panel settles
screenshot "signed-out-staff-result.png"
expect(#requests("score/playresult") == 0, "nothing is sent for a child signed out")
scoreTip.none(0, "the staff practice signed out")
tap(find("NewResultRankPanel").path .. "/Card/CloseButton")
waitUntil(function() return not resultUp("CloseButton") end, 3, "the panel goes")
tap(s .. "/TopBar/BackButton")
waitUntil(function() return visible(home .. "/Buttons/GrownUpButton") end, 10, "the home screen again")

step "a numbered score take: its result, with nothing sent and no tip"
local scene = "NumberedScoreScene/"
openCard("practice", "numbered")
waitUntil(function() return exists(scene .. "controls/play") end, 20, "the numbered score scene")
frames(10)
tap(scene .. "controls/play")
wait(6.5)
sing "C4:0.62 D4:0.62 E4:0.62 C4:0.62 C4:0.62 D4:0.62 E4:0.62 C4:0.62"
waitUntil(function() return visible(scene .. "NewResultRankPanel/Card/AgainButton") end, 45, "the numbered score's result")
wait(1)
screenshot "signed-out-numbered-result.png"
expect(#requests("score/playresult") == 0, "nothing is sent for a child signed out")
scoreTip.none(0, "the numbered score signed out")
