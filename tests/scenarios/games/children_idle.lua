-- timeout: 1200
-- parts: 24
-- label: children
-- A child who touches nothing, in every game type: each ends by itself (or ten minutes pass) on a card that
-- gives no star, no number and no praise for nothing, and posts at most one result.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
children.walk "idle"
