-- timeout: 1500
-- parts: 16
-- label: children
-- A child who answers every question wrong before right, in every game type: each wrong answer is
-- judged and heard, and a run with wrong answers gets no three stars on a won card.
-- The children and their table are in steps/children.lua; PELLOMAR_SCENARIO_ONLY=58,82 plays only those types.
local children = require "steps.children"
children.walk "wrongFirst"
