-- Beat gems, won: four pulses count in, then a gem hangs under each of the 24 pulses of the tune, whose three lines go
-- at 80, 120 and 60 beats a minute; the child taps as each reaches the cursor, every gem is caught, and the round is
-- reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.gems

step "open beat gems"
openCard("games", "rhythm-gems")
waitUntil(game .. "CountPanel/BirdNumBG/ResuceText", 15, "the counter")
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "0/24")
looks.check "beat-gems-start"
screenshot "beat-gems-start.png"

step "tap each pulse as it comes"
for k = 4, 27 do
  birds.gemAtCursor(k)
  tap(game .. "TouchImg")
  if k == 6 then
    -- The clef and the time stay at the staff's left once the first measure has scrolled away.
    expect(visible(birds.gems .. "mnPractice/staveHead/track-0/signatures"), "the clef stays at the staff's left")
    looks.check "beat-gems-mid"
    screenshot "beat-gems-mid.png"
  end
  -- The second line goes faster: its gems reach the cursor sooner one after another.
  if k == 13 then
    looks.check "beat-gems-faster"
    screenshot "beat-gems-faster.png"
  end
end
expectText(game .. "CountPanel/BirdNumBG/ResuceText", "24/24")
expect(birds.strikes() == 24, "every strike heard: " .. birds.strikes())

step "the round is passed and reported"
waitUntil(birds.over, 20, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(92, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "beat-gems-result"
expect(not visible(game .. "staffCard") and not visible(game .. "mnPractice"), "the score band waits under the card")
screenshot "beat-gems-result.png"
