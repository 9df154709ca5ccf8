-- options: --developer
-- The older bounce game in its developer scene, from the panel: each orange group of crabs is answered on the
-- guitar (the three open strings, their chord, the A on the third string), the result panel says the home was
-- guarded, and going on gives the scene the game's one report.
local looks = require "steps.looks"
local panel = require "steps.panel"
local bounce = require "steps.bounce"
local game = "BounceDev/Game/BouncePrefab(Clone)/"
local strip = game .. "StaveLayer/MasterContent/"
local report = "BounceDev/ReportBand/Report"

step "the game opens from the panel and the first crabs come out of the sea"
panel.open()
panel.tap("弹球 Bounce")
bounce.waitForGroup(0, 20, strip)
wait(1)
looks.check "bounce-dev-start"
screenshot "bounce-dev-start.png"

step "a note for each single crab, a strum for the chord"
bounce.answerTheSong(strip, function(i) if i == 1 then screenshot "bounce-dev-mid.png" end end)

step "the home is guarded; going on reports once"
waitUntil(function() return visible(game .. "ResultPanel/Content/Top/PassTitle") end, 40, "the result panel")
wait(1)
screenshot "bounce-dev-won.png"
expect(text(report) == "", "no report before the child goes on: " .. tostring(text(report)))
tap(game .. "ResultPanel/Content/Bottom/ContinueBtn")
waitUntil(function() return text(report) ~= "" end, 10, "the report")
expect(text(report):find("报告 1：status 0", 1, true), "one report, passed: " .. text(report))
looks.check "bounce-dev-reported"
screenshot "bounce-dev-reported.png"

step "back to the panel"
tap "BounceDev/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
