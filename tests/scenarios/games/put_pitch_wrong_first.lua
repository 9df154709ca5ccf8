-- The pillar board (6) played by the child who answers wrong before right: each board it sends is judged wrong, and
-- it lays the next one out otherwise, on the pillars it has seen the figures stand on, never on one where a figure
-- already stands. So the run comes to its end card, lost and posted once, within the child's ten minutes.
local children = require "steps.children"
local before = #requests("mini/upload_data/")
local problems = children.run("wrongFirst", 6)
expect(#problems == 0, table.concat(problems, "; "))
expect(#requests("mini/upload_data/") == before + 1, "the run came to its end and posted its result once")
