-- options: --seed 11
-- timeout: 1200
-- parts: 24
-- label: children_more
-- The restless child on other seeds than its walk's: other taps, drags and notes, held to the same rule.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
children.walk "restless11"
