-- options: --developer --open DjembeEditorDev
-- A lesson's djembe score as the lesson editor shows it: no count-down, no listening, no score; a tap on a beat
-- selects it and tells the lesson which, a second tap on it clears the selection.
local djembe = require "steps.djembe"
local looks = require "steps.looks"
local page = "DjembeEditorDev/Score/DrumDjembePractice(Clone)"
local report = "DjembeEditorDev/ReportBand/Report"

local function centre(path)
  local r = find(path).rect
  return r[1] + r[3] / 2, r[2] + r[4] / 2
end

step "the editor shows the score with its measures and hands, and no running score"
waitUntil(function() return exists(page) and exists(djembe.beats(page) .. "/ccNode-3") end, 20, "the score")
wait(1)
expect(visible(djembe.measures(page)), "the measures")
expect(not visible(page .. "/ScoreBox"), "no running score in the editor")
expectText(report, "点一拍选中它")
looks.check "djembe editor"
screenshot "djembe_editor_start.png"

step "a tap on a beat selects it; the same beat again clears the selection"
local x = centre(djembe.beats(page) .. "/ccNode-3")
local _, y = centre(djembe.layer(page) .. "/scrollViewNode")
tap({ x, y })
waitUntil(function() return text(report):find("第 3 拍", 1, true) end, 3, "the beat selected")
expect(visible(djembe.layer(page) .. "/scrollViewNode/contentNode/selectContentNode/selectedNode"), "the mark on it")
looks.check "djembe editor selected"
screenshot "djembe_editor_selected.png"
tap({ x, y })
waitUntil(function() return text(report) == "没有选中的拍" end, 3, "the selection cleared")
expect(#trace("error") == 0, "no fault")
