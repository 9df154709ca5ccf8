-- Beat runner in six-eight, won: "Row, Row, Row Your Boat" counts in for a bar, then a banana stands on each dotted
-- quarter (two a bar, never on the eighths between them); the child taps the street as each reaches the cursor,
-- catches all eight and the round is reported passed.
local report = require "steps.report"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.runner

step "open the boat song"
openCard("games", "rhythm-runner-68")
waitUntil(game .. "CountPanel/BirdNumBG/ResuceText", 15, "the counter")
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "0/8")
looks.check "rhythm-runner-68-start"
screenshot "rhythm-runner-68-start.png"

step "tap every dotted quarter"
for k = 2, 9 do
  birds.atCursor(game, "customTempoContentNode/ccNode-" .. k .. "/ccNode-" .. k, "the banana of pulse " .. k, 40)
  tap(game .. "TouchImg")
  if k == 4 then
    looks.check "rhythm-runner-68-mid"
    screenshot "rhythm-runner-68-mid.png"
  end
end
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "8/8")

step "the round is passed and reported"
waitUntil(birds.over, 20, "the game-over panel")
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"8"', 1, true), "eight dotted quarters: " .. sent)
looks.check "rhythm-runner-68-result"
screenshot "rhythm-runner-68-result.png"
