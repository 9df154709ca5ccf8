-- Listen and sing by sliding up the scale without a breath, over and over, as a child who guesses: each note asked
-- for sounds on the way, but so do the wrong ones, and a note glided on to is judged as a note sung. Notes are marked
-- red, the round is not won and the card does not praise it.
local endings = require "steps.endings"
local game = "GameShowScene/Host/ListenSingGameLayer(Clone)/"

step "open listen and sing"
openCard("games", "listen-sing")
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 1 end, 30, "the turn prompt")

step "slide up the scale until the round ends"
local sweeps = 0
while not visible(endings.card .. "Content") and sweeps < 12 do
  sing "C4:0.4 D4:0.4 E4:0.4 F4:0.4 G4:0.4 A4:0.4 B4:0.4 C5:0.4"
  sweeps = sweeps + 1
end
waitUntil(endings.card .. "Content", 30, "the end card")
wait(2)
screenshot "listen-sing-glided.png"

step "the round is not won"
local card = endings.read()
log(("GLIDED   %d sweeps: %s, %d stars, %q"):format(sweeps, card.won and "won" or "lost", card.stars, card.words))
expect(not card.won, "the card does not cheer: " .. card.words)
expect(card.stars <= 1, "at most one star: " .. card.stars)
local wrong = 0
for _, e in ipairs(trace("answer")) do if e.name == "wrong" then wrong = wrong + 1 end end
expect(wrong > 0, "the notes slid past were judged")
