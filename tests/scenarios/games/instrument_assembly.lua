-- options: --game 28
-- The piano put together before the minute is out: each key carried from the heap in the tray to its place. The
-- panel of "小星星" slides in with a cell for every note, each with the key's colour and its pitch, and the song
-- plays; when the count-down ends the record posted says the piano was built (status 0) and how long it took, and
-- the end card says so.
local endings = require "steps.endings"
local assembly = require "steps.assembly"
local looks = require "steps.looks"

step "six keys in a heap, their places on the piano, the clock"
assembly.ready("Piano", 6)
expect(not visible(assembly.panel), "no song panel yet")
local clock = text(assembly.clock)
expect(clock:match("^00:%d%d$") ~= nil, "the clock: " .. tostring(clock))
looks.check "instrument-assembly-start"
screenshot "instrument-assembly-start.png"

step "the keys carried to their places"
assembly.place("Piano", 3)
looks.check "instrument-assembly-mid"
screenshot "instrument-assembly-mid.png"
assembly.place("Piano", 3)

step "the song's panel: a cell for every note of 小星星"
waitUntil(function() return visible(assembly.panel .. "TextInfo") end, 5, "the song's panel")
wait(1.5)
expectText(assembly.panel .. "TextInfo", "小星星")
local cells = find(assembly.cells).childNames
expect(#cells == 14, "fourteen notes, not " .. #cells)
expect(cells[1] == "60" and cells[3] == "67" and cells[14] == "60", "the notes in order: " .. table.concat(cells, " "))
-- Each cell is marked in numbered notation, as the child reads songs elsewhere: G is "5", A "6".
expectText(assembly.cells .. "/67/Text", "5")
expectText(assembly.cells .. "/69/Text", "6")
expect(find(assembly.cells .. "/67").color ~= "#FFFFFFFF", "a cell takes its key's colour")
looks.check "instrument-assembly-song"
screenshot "instrument-assembly-song.png"
expect(#requests("mini/upload_data/") == 0, "nothing is posted before the count-down ends")

step "the count-down ends: built in time"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 70, "the report at the count-down's end")
local sent = endings.check(28, "won")
expect(sent:find('"completed_status":"0"', 1, true), "built in time: " .. sent)
local used = sent:match('\\"time_consumed\\":\\"(%d+)\\"')
expect(sent:find('{\\"title\\":\\"小星星\\",\\"trackNum\\":\\"1\\",\\"totalTime\\":\\"', 1, true) and used,
       "the record: " .. sent)
expect(tonumber(used) > 0 and tonumber(used) < 60, "the seconds it took: " .. used)
waitUntil(function() return find("GameOverPanel") ~= nil end, 10, "the end card")
wait(2)
local card = find("GameOverPanel").path .. "/Card/"
expect(text(card .. "Content"):find("拼好了！用了" .. used .. "秒", 1, true), "the card: " .. tostring(text(card .. "Content")))
looks.check "instrument-assembly-end"
screenshot "instrument-assembly-end.png"
