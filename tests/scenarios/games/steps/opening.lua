-- A game opened from the home screen's games shelf as a child opens it: its card tapped, its first things awaited,
-- a moment to settle, and the first screen held to the look rules and saved.
local looks = require "steps.looks"

local opening = {}

--- Opens the card `card` and waits up to `timeout` seconds for `ready` (a path or a test, `what` in the log), then
--- `settle` seconds more, and saves the screen as `shot`.png.
function opening.open(card, ready, what, settle, shot, timeout)
  openCard("games", card)
  waitUntil(ready, timeout or 15, what)
  wait(settle)
  looks.shot(shot)
end

return opening
