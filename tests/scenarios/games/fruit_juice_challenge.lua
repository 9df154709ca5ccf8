-- The juice game (58) in a challenge, won: the child catches all ten fruits of "两只老虎"; the challenge gets the
-- score once, passed, with every beat right, and shows its result.
local fruit = require "steps.fruit"

fruit.challenge({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, "won")
