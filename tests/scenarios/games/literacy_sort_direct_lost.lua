-- The literacy sort handed its groups directly, lost: the three notes ride the train from the shortest to the
-- longest, the wrong way round; the result is reported once as it stands.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
-- From the shortest to the longest.
literacy.sortDirect({ 1, 0, 2 }, function()
  looks.check "literacy-sort-direct-lost-mid"
  screenshot "literacy-sort-direct-lost-mid.png"
end)
local sent = endings.check(26, "lost")
expect(sent:find('\\"resultArr\\":[1,0,2]', 1, true), "each picture's carriage: " .. sent)
wait(1)
looks.check "literacy-sort-direct-lost"
screenshot "literacy-sort-direct-lost.png"
