-- Light up the staff, won in mode 1 (five lines, four spaces): every lamp carried onto its own place, bottom to top,
-- lights there; the nine lit lamps read one by one, each on its line or space, and the success is reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_LearnStaveGame"
local staff = ls.openStaff(game)

step "every lamp on its own place"
local places = { "line1", "room1", "line2", "room2", "line3", "room3", "line4", "room4", "line5" }
for i, place in ipairs(places) do
  ls.lamp(game, 1, place, place .. "_")
  expect(exists(staff .. place .. "_/lamp"), "the lamp stays on " .. place)
  if i == 8 then
    expectText(game .. "BGImg/ScoreImg/Text", "X8")
    looks.check "stave-lamps-staff-lit"
    screenshot "stave-lamps-staff-lit.png"
  end
end

step "the end card"
local card = ls.endCard()
wait(2)
screenshot "stave-lamps-staff-won.png"
expect(card:find("小灯泡都亮了", 1, true) ~= nil, "the card says every lamp is lit: " .. card)
endings.check(12, "won")
