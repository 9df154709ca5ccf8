-- Animal rhythm (85) played by a child who keeps a steady pulse at the game's own tempo, whatever the animal: it
-- meets the rabbits' every beat and most of the cicadas', taps through the tortoise's long notes, and is not passed.
local children = require "steps.children"

local problems = children.run("pulseTapper", 85)
expect(#problems == 0, "a steady pulse is judged as what it is: " .. table.concat(problems, "; "))
