-- Knock the drum (17) knocked once a second, never listening: the knocks fall on some beats and off others. A steady
-- pulse may reach the pass rate, but the card gives no three stars to a rhythm with knocks off its beat.
local children = require "steps.children"
local problems = children.run("steady1", 17)
for _, p in ipairs(problems) do expect(not p:find("three stars", 1, true), p) end
