-- timeout: 1200
-- parts: 24
-- label: children_more
-- A child who answers each question where the last right answer was: no game passes it, gives it three stars or praises it.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children_tricks"
children.walk "previousRight"
