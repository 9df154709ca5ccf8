-- The guitar built in time: its body, neck and head carried to their outlines, then its strings come out and sound
-- under a finger drawn across them; the panel of "小星星" slides in with a cell for every note and the song plays on
-- the strings. When the count-down ends the record says the guitar was built (status 0) and how long it took, and
-- the end card says so.
local assembly = require "steps.assembly"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "the body, the neck and the head in the tray, their outlines above"
openCard("games", "instrument-assembly-guitar")
assembly.ready("Guitar", 3)
expect(not visible(assembly.strings), "no strings before the body is built")
looks.check "instrument-assembly-guitar-start"
screenshot "instrument-assembly-guitar-start.png"

step "the body built"
assembly.place("Guitar", 2)
screenshot "instrument-assembly-guitar-mid.png"
assembly.place("Guitar", 1)
waitUntil(function() return visible(assembly.strings) end, 5, "the strings")
screenshot "instrument-assembly-guitar-built.png"
expect(#find(assembly.strings).childNames == 6, "six strings")

step "a finger drawn across the strings"
drag(assembly.strings .. "/60", assembly.strings .. "/69", 0.5)
local light = find(assembly.strings .. "/69/Light")
expect(light and light.rect and light.rect[3] > 0, "the last string touched lights up")
screenshot "instrument-assembly-guitar-strings.png"

step "the song's panel: a cell for every note of 小星星"
waitUntil(function() return visible(assembly.panel .. "TextInfo") end, 5, "the song's panel")
wait(1.5)
expectText(assembly.panel .. "TextInfo", "小星星")
local cells = find(assembly.cells).childNames
expect(#cells == 14 and cells[1] == "60" and cells[14] == "60", "the notes: " .. table.concat(cells, " "))
looks.check "instrument-assembly-guitar-song"
screenshot "instrument-assembly-guitar-song.png"

step "the count-down ends: built in time"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 70, "the report at the count-down's end")
endings.check(28, "won")
local sent, card = assembly.ending()
expect(sent:find('"completed_status":"0"', 1, true), "built in time: " .. sent)
local used = sent:match('\\"time_consumed\\":\\"(%d+)\\"')
expect(used and tonumber(used) > 0 and tonumber(used) < 45, "the seconds it took: " .. sent)
expect(card and card:find("拼好了！用了" .. used .. "秒", 1, true), "the card: " .. tostring(card))
looks.check "instrument-assembly-guitar-end"
screenshot "instrument-assembly-guitar-end.png"
