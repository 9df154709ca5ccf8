-- also: --edition main
-- The old-look choice game as homework of eight questions with a pass mark of 60 and a medal: on a fresh data folder
-- the first pass shows the medal before anything is reported; closing it reports the pass as a full mark (100, one of
-- one), and the homework posts it.
local choiceOld = require "steps.choice_old"
local looks = require "steps.looks"
local p = choiceOld.at("HomeWorkScene/HomeWorkContainer/")

local function panel(name)
  for _, at in ipairs({ "HomeWorkScene/HomeWorkContainer/", "HomeWorkScene/", "MainCanvas/PanelLayer/" }) do
    if exists(at .. name) then return at .. name end
  end
  return "HomeWorkScene/HomeWorkContainer/" .. name
end

step "the homework opens on the instrument question"
openCard("games", "choice-old-homework")
local q = choiceOld.question(p, 0, 30)
wait(2)
looks.check "choice_old_medal_start"
screenshot "choice_old_medal_start.png"

step "eight questions, each answered once and right"
choiceOld.drop(p, q, "piano.svg")
tap(q .. "/Next")
q = choiceOld.question(p, 1)
choiceOld.drop(p, q, "note_quarter.svg")
expect(choiceOld.slotShows(p, "slot_right"), "a right card")
tap(q .. "/Next")
q = choiceOld.question(p, 2)
looks.check "choice_old_medal_mid"
screenshot "choice_old_medal_mid.png"
choiceOld.drop(p, q, "quarters_4.svg")
tap(q .. "/Next")
for i, card in ipairs({ "trumpet.svg", "note_half.svg", "quarters_2.svg", "violin.svg", "note_whole.svg" }) do
  q = choiceOld.question(p, i + 2)
  choiceOld.drop(p, q, card)
  tap(q .. "/Next")
end

step "the medal first, then the report"
waitUntil(function() return visible(panel("MedalDialogPanel") .. "/Card/OkButton") end, 15, "the medal")
expect(#requests("play_score/9108") == 0, "nothing reported while the medal shows")
looks.check "choice_old_medal_medal"
screenshot "choice_old_medal_medal.png"
tap(panel("MedalDialogPanel") .. "/Card/OkButton")
waitUntil(function() return #requests("play_score/9108") == 1 end, 10, "the report after the medal")
local sent = requests("play_score/9108")[1]
expect(sent:find('"completed":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"100"', 1, true), "a full mark: " .. sent)
expect(sent:find('"pass_cut":"1"', 1, true), "one of one: " .. sent)
expect(sent:find('\\"resultArr\\":[1,1,1,1,1,1,1,1]', 1, true), "the answers as played: " .. sent)
wait(2)
expect(#requests("play_score/9108") == 1, "one report")
