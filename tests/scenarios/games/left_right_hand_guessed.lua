-- Left hand or right (79) answered by tapping at random: a coin gets all twelve hands, or all but one, at the first
-- try one run in three hundred. The quiz ends lost and the card does not praise it.
local children = require "steps.children"
local problems = children.run("silentTapper", 79)
expect(#problems == 0, table.concat(problems, "; "))
