-- The basket game (95), lost: every fruit rides past and the child catches none. The round is reported not
-- passed with nothing right, and the card says how many beats were right of how many.
local fruit = require "steps.fruit"
fruit.missEvery("fruit-basket", 95)
