-- timeout: 1200
-- parts: 24
-- label: children_more
-- A child who scribbles, drawing a finger about in zigzags from a thing or a point of the play area: no game passes
-- it, gives it three stars or praises it.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
require "steps.children_touch"
children.walk "scribbler"
