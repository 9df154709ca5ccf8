-- Animal rhythm (85) played without listening: a key of the black pair ten times a second from the start to the
-- end, through the introductions and demonstrations too. Every animal has a tap in its window, but so has the time
-- between them, and a tap where no beat is due loses the next beat. The game is posted not passed and the card does
-- not praise it.
local blind = require "steps.blind"
local animal = require "steps.animal"

step "open the game"
openCard("games", "animal-rhythm")
waitUntil(animal.game .. "Keyboard", 15, "the piano")

step "a black key ten times a second"
local taps = blind.tapUntilCard(blind.points({ animal.pair }), 0.1, 240)
expect(taps > 200, "tapped on and on: " .. taps)
screenshot "animal-rhythm-blind.png"

step "the game is lost"
local _, sent = blind.expectNoPraise("animals tapped blind")
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
