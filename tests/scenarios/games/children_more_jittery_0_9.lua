-- timeout: 1200
-- parts: 24
-- label: children_more
-- A child who taps about every 0.9 s, a third sooner or later at random, in turn on what can be touched and over the
-- play area, never looking or listening: no game passes it, gives it three stars or praises it.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
children.walk "jittery0_9"
