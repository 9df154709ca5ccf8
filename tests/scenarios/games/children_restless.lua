-- timeout: 1200
-- parts: 24
-- label: children
-- A child who taps, drags, sings and strums at random in every game type, seeded: no game passes it,
-- gives it three stars or praises it, and each posts at most one result.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
children.walk "restless"
