-- Candy cannon (99) fired at steady rates, never listening: the candies are tapped in the order they lie, and Do, Mi,
-- Sol met them in that order (a tap every 0.5 s fed three of its four monsters); Mary Had a Little Lamb does not, and
-- no run passes.
local children = require "steps.children"
for _, child in ipairs({ "steady0_1", "steady0_25", "steady0_5", "steady1" }) do
  local problems = children.run(child, 99)
  expect(#problems == 0, child .. ": " .. table.concat(problems, "; "))
end
