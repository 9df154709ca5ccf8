-- The pillar board (6) played by the child who answers wrong before right: each board it sends is judged wrong, and
-- it lays the next one out otherwise, on the pillars it has seen the figures stand on, never on one where a figure
-- already stands, until a board comes right. Turning the figures round the pillars reaches only some of a round's
-- orders, so whether ten minutes bring the end card depends on how the figures were dealt; what the child did is
-- read from the run itself: boards judged wrong, then one right, and never more than one result posted.
local children = require "steps.children"
local before = #requests("mini/upload_data/")
local problems = children.run("wrongFirst", 6)
expect(#problems == 0, table.concat(problems, "; "))
local wrong, right = traced("answer", "wrong"), traced("answer", "right")
expect(wrong >= 2 and right >= 1, "boards judged wrong were laid out otherwise until one came right: "
       .. wrong .. " wrong, " .. right .. " right")
local posted = #requests("mini/upload_data/") - before
expect(posted <= 1, "the run posted its result at most once: " .. posted)
