-- options: --developer --open EatFishDev
-- The eat-fish game as a plain scene script in its developer scene: a hum from the first second saves the shoal,
-- and the game reports once, passed.
local looks = require "steps.looks"
local report = "EatFishDev/ReportBand/Report"

step "the game plays in its scene, hearing a hum from the first second"
sing "C3:3"
waitUntil("EatFishDev/Game/EatFishGamePrefab(Clone)/small/fish6", 15, "the shoal")
expect(not visible("EatFishDev/ReportBand"), "no empty report band over the game before it reports")
screenshot "eat-fish-main-mid.png"

step "it reports once, passed"
sing "C3:10"
waitUntil(function() return text(report) ~= "" end, 30, "the report")
expect(visible(report), "the report band shows the report")
expect(text(report):find("报告 1：status 0 · score 0 · level 0 · passCut 1 · allCut 1 · mode 0 · {\"time\":\"", 1, true),
       "the report as the game gave it: " .. text(report))
wait(5)
expect(text(report):find("报告 1：", 1, true), "one report only: " .. text(report))
looks.check "eat-fish-main-result"
screenshot "eat-fish-main-result.png"
