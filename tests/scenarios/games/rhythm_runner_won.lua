-- Beat runner, won: a bar of rests counts in, then a gem stands under each of the eight pulses; the child taps the
-- street as each reaches the cursor (a little ahead counts too: the last pulse ends the march), catches all eight
-- and the round is reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.runner

step "open the beat runner"
openCard("games", "rhythm-runner")
waitUntil(game .. "CountPanel/BirdNumBG/ResuceText", 15, "the counter")
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "0/8")
looks.check "rhythm-runner-start"
screenshot "rhythm-runner-start.png"

step "tap every pulse"
for k = 4, 11 do
  birds.atCursor(game, "customTempoContentNode/ccNode-" .. k .. "/ccNode-" .. k, "the gem of pulse " .. k, 40)
  tap(game .. "TouchImg")
  if k == 6 then
    -- The clef and the time stay at the staff's left once the first measure has scrolled away.
    expect(visible(game .. "mnPractice/staveHead/track-0/signatures"), "the clef stays at the staff's left")
    looks.check "rhythm-runner-mid"
    screenshot "rhythm-runner-mid.png"
  end
end
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "8/8")
-- Both counters count the pulses caught out of the pulses there are: never more caught than there are.
expectText(game .. "CountPanel/AllNumBG/AllNum", "8/8")
expect(birds.strikes() == 8, "every strike heard: " .. birds.strikes())

step "the round is passed and reported"
waitUntil(birds.over, 20, "the game-over panel")
local sent = endings.check(11, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"8"', 1, true), "eight pulses: " .. sent)
expect(not visible(game .. "staffCard") and not visible(game .. "mnPractice"), "the score band waits under the card")
looks.check "rhythm-runner-result"
screenshot "rhythm-runner-result.png"
