-- Quaver jump with sound on and on: the child strums a chord for a second, rests half a second and strums again,
-- from the start to the end of the score, without listening for the pads. The frog jumps again each time it lands
-- while the chord sounds, so it is in the air over the gaps by chance, with many jumps over plain water between:
-- the run is not passed.
local endings = require "steps.endings"
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"

step "open quaver jump"
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")
waitUntil(function() return not visible(game .. "GameContent/CountDownIng") end, 10, "the start")

step "a chord a second and a half, throughout"
-- Begun a second after the count-down, the chords lift the frog over every gap.
wait(1)
local deadline = now() + 40
while not exists("GameShowScene/GameOverPanel/Card/Content") and now() < deadline do
  strum("C4 E4 G4", 1)
  wait(0.5)
end

step "the run is not passed"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 15, "the game-over panel")
wait(2) -- the stars have come
local shown = endings.read()
log(("STRUMMED quaver jump: %s, %d stars, score %s, %q"):format(shown.won and "won" or "lost", shown.stars,
    tostring(shown.score), shown.words))
expect(not shown.won, "sound without end does not pass")
expect(shown.stars <= 1, "at most a star: " .. shown.stars)
local sent = requests("mini/upload_data/")[1]
expect(sent and not sent:find('"completed_status":"0"', 1, true), "reported not passed: " .. tostring(sent))
screenshot "quaver-jump-strummed.png"
