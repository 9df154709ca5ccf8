-- The study-pitch game (type 89) half played on the on-screen keys: the two Cs are found, then a wrong key for each
-- G, which burns. Half the notes is under the pass mark: the card shows 50 and says how close the child came, and it
-- lights one star, as a lost card of the host shows one at most, not the three of five that a passed half would get.
local study = require "steps.study_pitch"
local looks = require "steps.looks"

step "open the game and choose the keys"
study.openOnKeys()

step "both Cs right, then a wrong key for each G"
study.answer(function() tap(study.key.C4) end, "10", "the first C")
study.answer(function() tap(study.key.C4) end, "20", "the second C")
local burnt = study.played("burn")
for i = 1, 2 do
  local untilTime = now() + 20
  while study.played("burn") < burnt + i do
    if now() > untilTime then fail("G " .. i .. " did not burn") end
    tap(study.key.D4)
    wait(0.7)
  end
end

step "the card: 50, not passed, one star lit"
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "50")
expectText(study.endText, "不要灰心哦，只差一点点")
local lit = 0
for i = 1, 5 do
  if (find(study.over .. "/Stars/Star" .. i).sprite or ""):find("star_on", 1, true) then lit = lit + 1 end
end
expect(lit == 1, "one star lit on a run that did not pass, not " .. lit)
looks.check "study-pitch-half"
screenshot "study-pitch-half.png"
