-- The one-minute chord game on the ukulele, from the practice shelf: chords strummed into the microphone are counted
-- as the diagram flips on; noise counts nothing; when the minute is up the dialog gives the count, and "再弹一次"
-- starts again at 0 with a full minute.
local game = "ChordGameScene"
local strums = { C = "G4 C4 E4 C5", Am = "A4 C4 E4 A4", F = "A4 C4 F4 A4", G = "G4 D4 G4 B4" }
local order = { "C", "Am", "F", "G" }

local function dialog() return game .. "/DialogPanel/Card" end

step "open the game"
openCard("practice", "chord-game")
waitUntil(game .. "/Content", 15, "the game")
wait(1)
expectText(game .. "/Counts/Progress", "0")
screenshot "chord-game-start.png"

step "a wrong chord and silence count nothing"
strum(strums.G, 1.5)
wait(1.5)
expectText(game .. "/Counts/Progress", "0")

step "each chord strummed right flips the diagram on"
for i = 1, 6 do
  strum(strums[order[(i - 1) % 4 + 1]], 1.2)
  wait(1.6)
  expectText(game .. "/Counts/Progress", tostring(i))
  if i == 3 then screenshot "chord-game-playing.png" end
end

step "the minute runs out"
waitUntil(function() return exists(dialog() .. "/RightButton") and visible(dialog() .. "/RightButton") end, 60,
          "the time-up dialog")
expectText(game .. "/Counts/Time", "0.0")
expectText(dialog() .. "/Title", "时间到！")
expectText(dialog() .. "/Content", "你总共弹对了6个和弦，继续努力哦！")
-- Playing again wears the going-round picture, not the tick of a plain yes.
expectIcon(dialog() .. "/RightButton/Icon", "again")
screenshot "chord-game-result.png"

step "again starts at 0 with a full minute"
tap(dialog() .. "/RightButton")
wait(0.5)
expectText(game .. "/Counts/Progress", "0")
expect(tonumber(text(game .. "/Counts/Time")) > 59, "a new minute")
strum(strums.C, 1.2)
wait(1.6)
expectText(game .. "/Counts/Progress", "1")
tap(game .. "/Back")
waitUntil("MainCanvas/PanelLayer/HomePanel", 10, "home again")
expect(#trace("error") == 0, "no fault")
