-- The walk home (66) answered by tapping its options in turn once a second, never listening: the options' order
-- meets the sample's right ones now and then, but never eight of nine at the first try, which a guesser gets one run
-- in 576. The walk ends lost and the card does not praise it.
local children = require "steps.children"
local problems = children.run("steady1", 66)
expect(#problems == 0, table.concat(problems, "; "))
