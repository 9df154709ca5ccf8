-- options: --game 43
-- The dancing people tapped without looking: the four moves in turn, six taps a second. A tap before a note is
-- due, or on another move, loses that note, so the notes are lost before they come and the grade is not reached.
local blind = require "steps.blind"
local people = require "steps.dance_people"

step "every move in turn"
people.start "dancing-people-blind-start"
local moves = {}
for i, name in ipairs({ "Clap", "Snap", "ShootmLegs", "Stomp" }) do moves[i] = people.game .. "Buttons/" .. name end
blind.tapUntilCard(blind.points(moves), 1 / 6, 90)

step "the run is lost"
blind.expectNoPraise("dancing people blind")
screenshot "dancing-people-blind.png"
