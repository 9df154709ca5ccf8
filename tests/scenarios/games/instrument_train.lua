-- The instrument train (type 20): the strings board first, and the flute that is no string goes back to its seat;
-- then the winds, where the fourth window fills, the train drives off and comes back empty, and the drum goes back
-- too; then the drum and the bell that are struck, and the winds once more. After the last group the train leaves,
-- and the record counts every press, drag and wrong drop: two wrong drops in ten cards boarded are no pass.
local trains = require "steps.trains"
local game, row = trains.game, trains.row

step "open the train: the strings, a flute and a drum wait over an empty train"
openCard("games", "instrument-train")
trains.dealt(game, { "erhu", "pipa", "guzheng", "dizi", "drum" })
wait(4) -- the start advert goes
expect(trains.filled() == 0, "every window empty")
expectText(game .. "Top/LevelGroupsPar/TitleBg/Title", "乐器分分类")
expect(#find(game .. "Top/LevelGroupsPar/Groups/LevelGroups").childNames == 4, "a ticket for each group")
trains.shot "instrument-train-start"

step "a child who waits hears the task again, and again"
local function told()
  local n = 0
  for _, s in ipairs(trace("sound")) do if s.name:find("tip_strings.mp3", 1, true) then n = n + 1 end end
  return n
end
local before = told()
wait(32)
expect(told() >= before + 2, "the task said twice more in 32 s: " .. told() - before)

step "the flute is no string: it goes back to its seat"
local flute = trains.board(game, "dizi")
wait(1.2)
expect(exists(flute) and find(flute).active, "the flute is still a card")
expect(trains.filled() == 0, "nothing boarded")
local home = find(flute).rect
local seat = find(flute:gsub("/Picture$", "")).rect
expect(math.abs(home[1] + home[3] / 2 - (seat[1] + seat[3] / 2)) < 2, "back on its seat")

step "the strings board, one window each, from the last"
trains.board(game, "erhu")
expect(trains.filled() == 1, "one window filled")
expect(drawn(row .. "/Slot4/Picture"), "the last window first")
trains.board(game, "pipa")
trains.shot "instrument-train-mid"
trains.board(game, "guzheng")
expect(trains.filled() == 3, "three windows filled")
expect(visible(game .. "Top/LevelGroupsPar/Groups/LevelGroups/status0/done"), "the first ticket stamped")

step "the winds come; the flute fills the last window and the train drives off and back"
trains.dealt(game, { "dizi", "suona", "drum", "erhu", "guzheng" })
wait(0.5)
trains.board(game, "dizi")
wait(1.5)
expect(trains.filled() == 0, "the train came back empty")

step "the drum is no wind; the suona ends the winds"
trains.board(game, "drum")
wait(1.2)
trains.board(game, "suona")
expect(visible(game .. "Top/LevelGroupsPar/Groups/LevelGroups/status1/done"), "the second ticket stamped")

step "what is struck: the drum and the bell"
trains.dealt(game, { "drum", "bell", "violin", "trumpet", "pipa" })
wait(0.5)
trains.shot "instrument-train-struck"
trains.board(game, "drum")
trains.board(game, "bell")
expect(visible(game .. "Top/LevelGroupsPar/Groups/LevelGroups/status2/done"), "the third ticket stamped")

step "the winds again: the trumpet fills the last window, the train drives off and back; the suona ends the ride"
trains.dealt(game, { "trumpet", "dizi", "suona", "violin", "guitar" })
wait(0.5)
trains.board(game, "trumpet")
wait(1.5)
expect(trains.filled() == 0, "the train came back empty")
trains.board(game, "dizi")
trains.board(game, "suona")

step "the record of the run reached the server once"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 20, "the report of the run")
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report, not " .. #sent)
local fields = '"fields":{"completed_status":"0","game_id":"instruments-20","index":"1","level_id":"1","raw":"'
expect(sent[1]:find(fields, 1, true), "the run's fields: " .. sent[1])
local counts = '\\"game_type\\":25,\\"game_id\\":\\"\\",\\"mode\\":0,\\"clickNum\\":12,\\"dragNum\\":12,'
    .. '\\"wrongNum\\":2,\\"percentage\\":83,'
expect(sent[1]:find(counts, 1, true), "twelve drags, two wrong: " .. sent[1])
expect(sent[1]:find('"score":"0"', 1, true), "no score: " .. sent[1])
trains.endCard "放错了2次"
wait(1)
trains.shot "instrument-train-result"
