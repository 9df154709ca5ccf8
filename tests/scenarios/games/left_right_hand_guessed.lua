-- Left hand or right (79) answered by tapping at random: six of eight hands at the first try is what a coin gets
-- one run in seven. The quiz ends lost and the card does not praise it.
local children = require "steps.children"
local problems = children.run("silentTapper", 79)
expect(#problems == 0, table.concat(problems, "; "))
