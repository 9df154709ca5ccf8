-- Shoot the birds with bells (73) tapped at steady rates, never listening: the bullets are tapped in the order they
-- lie, and a tune that climbs step by step meets them in that order (a tap every 0.15 s shot Do, Re and Mi); the
-- leaps of Twinkle, Twinkle do not, and no run passes.
local children = require "steps.children"
children.play.steady0_15 = children.steadyTapper(0.15)
for _, child in ipairs({ "steady0_1", "steady0_15", "steady0_25", "steady0_5", "steady1" }) do
  local problems = children.run(child, 73)
  expect(#problems == 0, child .. ": " .. table.concat(problems, "; "))
end
