-- The juice game (58) as filmed homework, with the upload token refused: the child taps submit, the upload panel goes
-- away again, the child is told that it did not go up, and nothing is uploaded or handed in; the preview stays, to
-- try again.
local fruit = require "steps.fruit"
local homework = require "steps.homework"
local preview = fruit.filmedHomework("fruit-token")

step "the token is refused"
homework.tokenRefused(preview)
screenshot "fruit-token-failed.png"
