-- Rescue the birds by guessing: for the first two birds the child first sings a wrong note, then the right one, and
-- sings the other two right at once. Every bird flies in the end and the round is posted as played through, but half
-- the birds at once is what a voice singing notes at random gets too often: the card says the round was not won, how
-- many birds were sung right at once and how many wrong notes were heard.
local endings = require "steps.endings"
local game = "GameShowScene/Host/GWait_RescueBirdGameLayer(Clone)/bg/"

step "open rescue the birds"
openCard("games", "rescue-bird")
waitUntil(game .. "beats/ccNode-0/RescueBird", 15, "the first bird")

step "a wrong note, then the right one, for the first two birds; the others right at once"
local notes = { "G4", "E4", "D4", "C4" }
for i, note in ipairs(notes) do
  waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") >= i end, 15, "turn prompt " .. i)
  if i <= 2 then
    sing "A5:0.8 -:1"
    expectText(game .. "scoreBg/Text", (i - 1) .. "/4")
  end
  sing(note .. ":1.2 -:0.6")
  waitUntil(function() return text(game .. "scoreBg/Text") == i .. "/4" end, 5, "the score after bird " .. i)
end

step "every bird flew, but the round is not won"
-- The record is the round's, as the game's kind gives it (every bird flew); the card is the child's.
local card = endings.read()
expect(not card.won, "the card does not cheer")
expect(card.stars <= 1, "at most a star: " .. card.stars)
expect(card.words:find("一次就唱对的有2只，答错了2次", 1, true), "the card says why: " .. card.words)
screenshot "rescue-bird-guessed.png"
wait(3)
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one result posted, not " .. #sent)
expect(sent[1]:find('"completed_status":"0"', 1, true), "posted as the round was played: " .. sent[1])
