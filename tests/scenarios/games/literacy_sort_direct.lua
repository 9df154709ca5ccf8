-- The literacy sort handed its groups directly: three notes put in order; the result is reported and no order is
-- sent to the server.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
-- From the longest to the shortest.
literacy.sortDirect({ 2, 0, 1 }, function(game)
  expect(visible(game .. "tip"), "the tip shows once every picture rides")
end)
endings.check(26, "won")
wait(1)
looks.check "literacy-sort-direct-result"
screenshot "literacy-sort-direct-result.png"
local sent = requests("students/play_score/2602")[1]
expect(sent:find('\\"resultArr\\":[1,2,0]', 1, true), "each picture's carriage: " .. sent)
expect(sent:find('\\"game_id\\":\\"\\",\\"mode\\":1', 1, true), "no material identity: " .. sent)
expect(#requests("courses/basic_literacy/") == 0, "nothing sent to the literacy course")
