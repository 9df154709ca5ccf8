-- Play the drum (15) struck at a steady pulse near the song's own, never listening, or dragged across: quavers,
-- crotchets and minims with rests between do not fall on such strokes, and none of the runs passes.
local children = require "steps.children"
for _, child in ipairs({ "steady0_5", "steady1", "dragger" }) do
  local problems = children.run(child, 15)
  expect(#problems == 0, child .. ": " .. table.concat(problems, "; "))
end
