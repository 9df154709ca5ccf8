-- Knock the drum (17) knocked once a second or dragged across, never listening: the knocks fall on some beats and off
-- others, and a knock off the beat costs the next note to knock, so that neither run passes.
local children = require "steps.children"
for _, child in ipairs({ "steady1", "dragger" }) do
  local problems = children.run(child, 17)
  expect(#problems == 0, child .. ": " .. table.concat(problems, "; "))
end
