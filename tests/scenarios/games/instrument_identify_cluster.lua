-- The rhythm-instrument identification game (type 64) played by a hand flat on a piano's white keys near the
-- microphone, again and again at a pace of its own (a chord of eight keys every 1.12 s), from the first instrument to
-- the end. Its chords drift through the beats, near some of them for a while and then between two: most beats are
-- not met, the rate posted is under the 60 a pass needs, and the card is a lost one that praises nothing.
local identify = require "steps.identify"
local endings = require "steps.endings"

step "open the game"
identify.open("instrument-identify", 4)

step "the white keys, again and again, until the score ends"
local deadline = now() + 90
while #requests("mini/upload_data/") == 0 and now() < deadline do
  strum("C4 D4 E4 F4 G4 A4 B4 C5", 0.6)
  wait(0.4)
end
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report, not " .. #sent)
local rate = tonumber((sent[1] or ""):match('correctRate\\":(%d+)'))
log("CLUSTER  instrument identify: rate " .. tostring(rate))
expect(rate ~= nil and rate < 60, "a rate under a pass: " .. tostring(rate))

step "the card"
local card = endings.read()
log(("CLUSTER  card: %s, %d stars, score %s, %q"):format(card.won and "won" or "lost", card.stars,
                                                        tostring(card.score), card.words))
expect(not card.won, "a lost card")
expect(card.stars <= 1, "no more than a star: " .. card.stars)
expect(card.words:find("再试一次", 1, true) ~= nil, "the card asks for another try: " .. card.words)
identify.shot "instrument-identify-cluster"
