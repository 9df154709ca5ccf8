-- also: --edition main
-- The literacy sort from a lesson's material: four notes ride a train from the longest to the shortest. A picture
-- dropped on a held carriage sends the one there home, or swaps with it when it came from another carriage; OK
-- before every picture rides asks for the rest. The server gets the order as its query, exactly.
local looks = require "steps.looks"
local literacy = require "steps.literacy"
local game = literacy.sort

step "open the quiz from its card"
openCard("games", "literacy-sort")
literacy.ready(game, 4)
looks.check "literacy-sort-start"
screenshot "literacy-sort-start.png"

step "OK before the train is full asks for the rest"
tap(game .. "okBtn")
waitUntil(function() return #toasts("请将所有图片进行排序") > 0 end, 3, "the ask to sort every picture")

step "a picture from its slot sends the one on the carriage home"
literacy.place(game, 1, 0)
literacy.place(game, 0, 0)
expect(exists(game .. "slots/slot2/picture1"), "the whole note went home")
literacy.place(game, 0, 2)
literacy.place(game, 1, 0)
literacy.place(game, 3, 1)

step "pictures on two carriages swap"
literacy.place(game, 0, 1)
expect(exists(game .. "targets/target3/picture3"), "the half note took the quarter's carriage")
looks.check "literacy-sort-mid"
screenshot "literacy-sort-mid.png"
literacy.place(game, 3, 1)
expect(exists(game .. "targets/target3/picture0"), "and back")
expect(not visible(game .. "tip"), "no tip while a picture waits")
literacy.place(game, 2, 3)
expect(visible(game .. "tip"), "the tip shows once every picture rides")

step "OK sends the order"
tap(game .. "okBtn")
waitUntil(function() return #requests("courses/basic_literacy/") > 0 end, 10, "the order at the server")
wait(1)
expect(not visible(game .. "tip"), "the hand that pointed at OK goes once it is pressed")
looks.check "literacy-sort-result"
screenshot "literacy-sort-result.png"
local order = requests("courses/basic_literacy/")
expect(#order == 1, "one order, not " .. #order)
expect(order[1]:find('"choose_list":"0,3,1,4,2,5"', 1, true), "the exact order: " .. order[1])
expect(order[1]:find('"material_id":"2601"', 1, true) and order[1]:find('"score_type":"game"', 1, true)
       and order[1]:find('"game_type":"26"', 1, true) and order[1]:find('"user_id":"10001"', 1, true),
       "the order's other fields: " .. order[1])
waitUntil(function() return #requests("students/play_score/2601") > 0 end, 10, "the score post")
local sent = requests("students/play_score/2601")[1]
expect(sent:find('\\"resultArr\\":[2,0,3,1]', 1, true), "each picture's carriage: " .. sent)
expect(sent:find('\\"game_id\\":\\"2601\\",\\"mode\\":0', 1, true), "the material's identity: " .. sent)
