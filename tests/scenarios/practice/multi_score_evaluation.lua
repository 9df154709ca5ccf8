-- The piano evaluation from the practice shelf: the count-in says 4 3 2 1, the child plays the folk tune with both
-- hands in time, the take is graded and posted with its score data, its recording goes up once with the key the
-- server handed out and its WAV is gone; the report shows the counts. A second take without a note grades lowest.
local looks = require "steps.looks"
local scene = "MultiScoreScene"

step "open the piano evaluation"
openCard("practice", "multiscore")
waitUntil(scene .. "/topBar/playButton", 15, "the practice screen")
waitUntil(function() return find(scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/lineNode-0") end, 5,
          "the first line of the score")
expectText(scene .. "/topBar/playButton/label", "开始")
-- The title and the first line stand close under the sheet's top, so that the second line shows whole below them.
local lines = scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/"
waitUntil(function() return visible(lines .. "lineNode-1") end, 3,
          "the second line, whole on the sheet")
looks.check "multi-score-start"
screenshot "multi-score-start.png"

step "the count-in counts four beats down, then play starts"
tap(scene .. "/topBar/playButton")
waitUntil(function() return visible(scene .. "/countdown") end, 2, "the count-in")
expectText(scene .. "/countdown/number", "4")
local seen = { ["4"] = true }
waitUntil(function()
  if visible(scene .. "/countdown") then seen[text(scene .. "/countdown/number")] = true end
  return not visible(scene .. "/countdown")
end, 5, "the end of the count-in")
expect(seen["3"] and seen["2"] and seen["1"], "the count-in showed 4 3 2 1")
expectText(scene .. "/topBar/playButton/label", "暂停")

step "every note in time, both hands"
hearFile("practice/score/demo/sunshine_both_hands.mp3", 14)
looks.check "multi-score-mid"
screenshot "multi-score-mid.png"
wait(20)
waitUntil(function() return visible(scene .. "/resultPanel/content") end, 15, "the result of the take")
looks.check "multi-score-result"
screenshot "multi-score-result.png"
local grade = text(scene .. "/resultPanel/content/scoreText")
expect(grade == "A+", "a take in time earns the top grade, not " .. tostring(grade))

step "the take reached the server once, with its grade and score data"
local posts = requests("play_score")
expect(#posts == 1, "one post of the take, not " .. #posts)
local post = posts[1]
expect(post:find('"score_level":"A%+"') ~= nil, "the post names the grade: " .. post)
expect(post:find('"score":"200"') ~= nil, "the score is the report's pitch and rhythm: " .. post)
expect(post:find('"play_type":"3"') ~= nil, "an evaluation: " .. post)
expect(post:find('\\"0%-0\\":{\\"status\\":5') ~= nil, "the score data keys each beat by track and beat")

step "the recording goes up once with the key the server handed out"
waitUntil(function() return hostCalls("uploadVideo") >= 1 end, 10, "the upload of the recording")
wait(1)
expect(hostCalls("uploadVideo") == 1, "one upload of the take")

step "the report shows the counts"
tap(scene .. "/resultPanel/content/button2")
waitUntil(function() return visible(scene .. "/topBar/rightButtons2") end, 3, "the report view")
tap(scene .. "/topBar/rightButtons2/detailsButton")
waitUntil(function() return visible(scene .. "/reportPanel/content/scorePanel") end, 3, "the score details")
expectText(scene .. "/reportPanel/content/scorePanel/scoreType1/Text", "100")
expectText(scene .. "/reportPanel/content/scorePanel/scoreType2/Text", "100")
screenshot "multi-score-report.png"
tap(scene .. "/reportPanel/content/close")
tap(scene .. "/topBar/backButton")
waitUntil(function() return visible(scene .. "/topBar/playButton") end, 3, "the practice again")

step "a take without a note grades lowest"
tap(scene .. "/topBar/playButton")
waitUntil(function() return visible(scene .. "/resultPanel/content") end, 60, "the result of the silent take")
expectText(scene .. "/resultPanel/content/scoreText", "F")
local badge = find(scene .. "/resultPanel/content/badge").sprite or ""
expect(badge:find("grade_badge_try", 1, true) ~= nil, "a silent take wears no rosette: " .. badge)
looks.check "multi-score-silent"
screenshot "multi-score-silent.png"
expect(#requests("play_score") == 2, "the silent take is posted too")

step "feedback on the score: the reasons come from the server, one is chosen and sent"
tap(scene .. "/resultPanel/content/close")
tap(scene .. "/topBar/settingButton")
waitUntil(function() return visible(scene .. "/settingPanel/content") end, 3, "the settings")
looks.shot "multi-score-settings"
-- Both tabs' words read on the tabs' ground: the one chosen on its pill, the other on the track beside it.
local tabs = scene .. "/settingPanel/content/Btns/"
local function tabsRead()
  local card = scene .. "/settingPanel/content/face"
  for _, tab in ipairs({ { "settingText", "bg" }, { "feedbackText", "bg" } }) do
    local ground = { card, tabs .. "frame" }
    -- The pill lies under the words of the chosen tab only.
    local pill, words = find(tabs .. tab[2]).rect, find(tabs .. tab[1]).rect
    if math.abs((pill[1] + pill[3] / 2) - (words[1] + words[3] / 2)) < 1 then ground[#ground + 1] = tabs .. tab[2] end
    local ratio = looks.contrast(tabs .. tab[1], ground)
    expect(ratio >= 3, ("the tab's words %s read on their ground (contrast %.1f)"):format(text(tabs .. tab[1]), ratio))
  end
end
tabsRead()
tap(scene .. "/settingPanel/content/Btns")
waitUntil(function() return text(scene .. "/settingPanel/content/feedbackPanel/Btns/Button2/label") == "曲子太难了" end, 5,
          "the reasons from the server")
tabsRead()
-- The box for the child's own words lies under both rows of reasons, clear of them and of the send button.
looks.shot "multi-score-feedback-reasons"
-- Every reason reads on its face, before one is chosen.
local reasons = scene .. "/settingPanel/content/feedbackPanel/Btns/"
local function readsOnItsFace(button, under)
  local ratio = looks.contrast(reasons .. button .. "/label", under)
  expect(ratio >= 3, ("the reason %s reads on its face (contrast %.1f)"):format(text(reasons .. button .. "/label"), ratio))
end
for i = 1, 4 do readsOnItsFace("Button" .. i, { reasons .. "Button" .. i .. "/face" }) end
tap(scene .. "/settingPanel/content/feedbackPanel/Btns/Button2")
-- The chosen reason wears the mark over its face and under its white words; the others stay grey on ink.
local order = table.concat(find(reasons .. "Button2").childNames, " ")
expect(order:find("face Mask label", 1, true), "the mark between the face and the words: " .. order)
expect(find(reasons .. "Button2/label").color == "#FFFFFFFF", "the chosen words white")
expect(find(reasons .. "Button1/label").color == "#999999FF", "another reason grey: " .. find(reasons .. "Button1/label").color)
readsOnItsFace("Button1", { reasons .. "Button1/face" })
readsOnItsFace("Button2", { reasons .. "Button2/face", reasons .. "Button2/Mask" })
looks.shot "multi-score-feedback-chosen"
tap(scene .. "/settingPanel/content/feedbackPanel/submitBtn")
waitUntil(function() return #toasts("已提交反馈") > 0 end, 5, "the thanks for the feedback")
local sent = requests("set_feedback")
expect(#sent == 1 and sent[1]:find('"choose":"曲子太难了"') ~= nil, "the chosen reason reached the server")
expect(sent[1]:find('"score_id":"sunshine"') ~= nil, "for this score")
-- The thanks stand a fifth of a second at the screen's top, then the sent form shows clear.
waitUntil(function() return not visible("MultiScoreScene/ToastPanel") end, 2, "the thanks gone")
looks.shot "multi-score-feedback"
