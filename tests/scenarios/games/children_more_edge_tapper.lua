-- timeout: 1200
-- parts: 24
-- label: children_more
-- A child who taps only along the screen's edges and in its corners, never on a way out: no game passes it, gives it
-- three stars or praises it.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
require "steps.children_touch"
children.walk "edgeTapper"
