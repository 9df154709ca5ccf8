-- The juice game (58) as filmed homework, with the upload token refused: the child taps submit, the upload panel goes
-- away again, the child is told that it did not go up, and nothing is uploaded or handed in; the preview stays, to
-- try again.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
fruit.at("HomeWorkScene/HomeWorkContainer/")
local game = fruit.game

step "filmed and played"
openCard("games", "fruit-juice-homework")
tap(homework.question(30, "fruit-token-ask.png"))
waitUntil("Fruit_1", 10, "the fruits")
fruit.playThrough(3, 1, 12)
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "fruit-token-preview.png")

step "the token is refused"
homework.tokenRefused(preview)
screenshot "fruit-token-failed.png"
