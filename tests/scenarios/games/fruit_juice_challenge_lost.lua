-- The juice game (58) in a challenge, lost: the child catches only five of the ten fruits, under the pass rate of 70;
-- the challenge gets the score once, not passed, with half the beats right, and shows its result.
local fruit = require "steps.fruit"

fruit.challenge({ 1, 3, 5, 7, 9 }, "lost")
