-- Score practice: the child plays "Hot Cross Buns" into the microphone with one wrong note (F for D in the second
-- bar) and one late one (the last bar's E) among its seventeen notes; the score scrolls, exactly those two beats are
-- coloured so, and the end shows the grade and the score on the result panel.
step "open the practice from the home screen"
openCard("practice", "score")
waitUntil("NotationPractice/controls/play", 15, "the practice screen")
frames(3)
screenshot "notation-practice-start.png"

step "play along, one note wrong and one late"
tap "NotationPractice/controls/play"
play "-:2 E4:0.5 D4:0.5 C4:1 E4:0.5 F4:0.5 C4:1"
screenshot "notation-practice-playing.png"
play "C4:0.25 C4:0.25 C4:0.25 C4:0.25 D4:0.25 D4:0.25 D4:0.25 D4:0.25"
play "-:0.2 E4:0.3 D4:0.5 C4:1"

step "see the result"
local panel = "NotationPractice/NewResultRankPanel/Card"
waitUntil(function() return visible(panel .. "/Level/Badge") end, 5, "the result")
wait(1) -- the rosette settles
screenshot "notation-practice-result.png"
expectText("NotationPractice/tally/right", "15")
expectIcon("NotationPractice/tally/right/icon", "check")
expectText("NotationPractice/tally/timing", "1")
expectText("NotationPractice/tally/wrong", "1")
expectText(panel .. "/Level/Badge/Letter", "A")
expectIcon(panel .. "/Title/icon", "celebrate") -- fifteen of seventeen is cheered
expectText(panel .. "/Score/Rank/Number", "未排名")
expect(visible(panel .. "/NextButton") and visible(panel .. "/CloseButton"), "share and close are offered")

step "start again"
tap(panel .. "/AgainButton")
waitUntil(function() return not visible(panel) end, 3, "the panel goes")
expectText("NotationPractice/tally/right", "0")

step "a silent run: the badge shows the mascot cheering the child on, not a letter"
tap "NotationPractice/controls/play"
waitUntil(function() return visible(panel .. "/Level/Badge") end, 20, "the result of the silent run")
wait(1)
screenshot "notation-practice-silent.png"
expect(not visible(panel .. "/Level/Badge/Letter"), "no large letter for a child: " .. text(panel .. "/Level/Badge/Letter"))
expect(visible(panel .. "/Level/Badge/Encourage"), "the mascot cheers the child on")
expect(not visible(panel .. "/Level/Rays") and not visible(panel .. "/Level/Star"), "no celebrating rosette for silence")
expectText("NotationPractice/tally/right", "0") -- silence earns nothing
tap(panel .. "/AgainButton")
waitUntil(function() return not visible(panel) end, 3, "the panel goes")

step "the result closes and the screen leads home"
tap "NotationPractice/controls/play"
play "-:2 E4:0.5 D4:0.5 C4:1 E4:0.5 D4:0.5 C4:1"
play "C4:0.25 C4:0.25 C4:0.25 C4:0.25 D4:0.25 D4:0.25 D4:0.25 D4:0.25"
play "-:0.2 E4:0.5 D4:0.5 C4:1"
waitUntil(function() return visible(panel .. "/CloseButton") end, 10, "the result again")
wait(1)
tap(panel .. "/CloseButton")
waitUntil(function() return not visible(panel) end, 3, "the panel goes")
tap "NotationPractice/back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_practice") end, 10, "the home screen")
