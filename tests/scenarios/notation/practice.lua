-- Score practice: the child plays "Hot Cross Buns" into the microphone with one wrong note (F for D in the second
-- bar) and one late one (the last bar's E) among its seventeen notes; the score scrolls, exactly those two beats are coloured so, and the
-- end shows the counts and the grade.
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
waitUntil("NotationPractice/result/window/message", 5, "the result")
screenshot "notation-practice-result.png"
expectText("NotationPractice/tally/right", "✅ 15")
expectText("NotationPractice/tally/timing", "⏰ 1")
expectText("NotationPractice/tally/wrong", "❌ 1")
expect(text("NotationPractice/result/window/message"):find("✅ 15", 1, true) ~= nil, "the result shows the counts")
expect(text("NotationPractice/result/window/title"):find("🎉", 1, true) ~= nil, "fifteen of seventeen is cheered")

step "start again"
tap "NotationPractice/result/close"
expectText("NotationPractice/tally/right", "✅ 0")

step "the result also leads home"
tap "NotationPractice/controls/play"
play "-:2 E4:0.5 D4:0.5 C4:1 E4:0.5 D4:0.5 C4:1"
play "C4:0.25 C4:0.25 C4:0.25 C4:0.25 D4:0.25 D4:0.25 D4:0.25 D4:0.25"
play "-:0.2 E4:0.5 D4:0.5 C4:1"
waitUntil(function() return visible("NotationPractice/result/leave") end, 10, "the result again")
tap "NotationPractice/result/leave"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_practice") end, 10, "the home screen")
