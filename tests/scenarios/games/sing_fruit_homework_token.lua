-- The sing fruit game (93) as filmed homework, with the upload token refused: the child taps submit, the upload
-- panel goes away again, the child is told that it did not go up, and nothing is uploaded or handed in; the preview
-- stays, to try again.
local s = require "steps.sing_fruit"
local homework = require "steps.homework"
s.at("HomeWorkScene/HomeWorkContainer/")
local game = s.game

step "filmed and sung"
openCard("games", "sing-fruit-homework")
tap(homework.question(30, "sing-token-ask.png"))
s.countIn()
s.sing(s.song.whole)
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "sing-token-preview.png")

step "the token is refused"
homework.tokenRefused(preview)
screenshot "sing-token-failed.png"
