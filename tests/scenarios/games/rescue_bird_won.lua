-- Rescue the birds from the home screen: each bird's note is played, the child sings it, the cloud rises to the
-- bird and it flies off; after the fourth bird the round is passed and reported.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GWait_RescueBirdGameLayer(Clone)/bg/"

step "open rescue the birds"
openCard("games", "rescue-bird")
waitUntil(game .. "beats/ccNode-0/RescueBird", 15, "the first bird")
expectText(game .. "scoreBg/Text", "0/4")
expectIcon(game .. "scoreBg/star", "bird")
expectIcon(game .. "timeBg/clock", "clock")
looks.check "rescue-bird-start"
screenshot "rescue-bird-start.png"

step "a wrong note: the bird waits"
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 1 end, 15, "the turn prompt")
sing "C5:0.8 -:1"
expectText(game .. "scoreBg/Text", "0/4")
-- Sung far too high, the cloud rises in its column to the top of its way, which stays under the way back.
local cloud, back = find(game .. "beats/cloud/figure").rect, find("GameShowScene/Back").rect
expect(cloud[2] + cloud[4] <= back[2],
       ("the cloud (top %.0f) stays under the back button (foot %.0f)"):format(cloud[2] + cloud[4], back[2]))
looks.check "rescue-bird-wrong"
screenshot "rescue-bird-wrong.png"

step "sing each bird free"
local notes = { "G4", "E4", "D4", "C4" }
for i, note in ipairs(notes) do
  waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") >= i end, 15, "turn prompt " .. i)
  sing(note .. ":1.2 -:0.6")
  if i == 1 then
    looks.check "rescue-bird-right"
    screenshot "rescue-bird-right.png"
  end
  waitUntil(function() return text(game .. "scoreBg/Text") == i .. "/4" end, 5, "the score after bird " .. i)
end

step "the round is passed and reported"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 8, "the passed dialog")
-- The wrong note on the first bird costs a star: three of four birds sung right at once.
local sent = endings.check(119, "won", { stars = 2 })
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "rescue-bird-result"
screenshot "rescue-bird-result.png"
