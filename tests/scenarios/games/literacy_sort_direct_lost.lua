-- The literacy sort handed its groups directly, lost: the three notes ride the train from the shortest to the
-- longest, the wrong way round; the result is reported once as it stands.
local endings = require "steps.endings"
local looks = require "steps.looks"
local literacy = require "steps.literacy"
local game = literacy.sort

step "open the quiz from its card"
openCard("games", "literacy-sort-direct")
literacy.ready(game, 3)

step "the notes from the shortest to the longest"
literacy.place(game, 1, 0)
literacy.place(game, 0, 1)
literacy.place(game, 2, 2)
looks.check "literacy-sort-direct-lost-mid"
screenshot "literacy-sort-direct-lost-mid.png"
tap(game .. "okBtn")
waitUntil(function() return #requests("students/play_score/2602") > 0 end, 10, "the score post")
local sent = endings.check(26, "lost")
expect(sent:find('\\"resultArr\\":[1,0,2]', 1, true), "each picture's carriage: " .. sent)
wait(1)
looks.check "literacy-sort-direct-lost"
screenshot "literacy-sort-direct-lost.png"
