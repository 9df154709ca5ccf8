-- Singing birds sung up the scale: the child does not listen for the birds' notes but sings Do, Re, Mi ... in turn,
-- each long enough to count, until a bird flies, and starts again from Do for the next. Every bird is freed, but
-- only after notes sung off: no bird was known at the first note, so the round is not passed. It is played again,
-- as often as the game gives a round another go, the same way, and the run ends not passed, its card with no more
-- than a star.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.two
local scale = { "C4", "D4", "E4", "F4", "G4", "A4", "B4" }

birds.open("pitch-birds", game, "singing birds")
expectText(game .. "VoiceGameCount/BirdNumBG/ResuceText", "0/4")

step "the scale from Do at every bird, until it flies, round after round"
-- A round not passed is played again, as many times as the game asks; the child goes on the same way.
local counter = game .. "VoiceGameCount/BirdNumBG/ResuceText"
local seen, turn, deadline = text(counter), 0, now() + 300
while not exists(birds.over) and now() < deadline do
  if text(counter) ~= seen then seen, turn = text(counter), 0 end
  sing(scale[turn % #scale + 1] .. ":0.8 -:1.2")
  turn = turn + 1
end
local freedAll = 0
for _, a in ipairs(trace("answer")) do if a.name == "right" then freedAll = freedAll + 1 end end
expect(freedAll >= 4, "every bird was freed at last: " .. freedAll)

step "the round not passed"
waitUntil(birds.over, 10, "the game-over panel")
wait(2) -- the stars have come
local sent = requests("mini/upload_data/")[1]
log("SCALE    singing birds: " .. tostring(sent))
expect(sent and not sent:find('"completed_status":"0"', 1, true), "reported not passed: " .. tostring(sent))
local card = endings.read()
expect(not card.won, "the card shows the round lost")
expect(card.stars <= 1, "at most a star: " .. card.stars)
expect(card.words:find("唱偏了", 1, true), "the card names the notes sung off: " .. card.words)
screenshot "singing-birds-scale.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "one report")
