-- Rainbow sugar, lost: the child never presses, every sugar falls off the row, and the round is reported not passed.
local game = "GameShowScene/Host/EatRainbowSugarPrefab(Clone)/"

step "open rainbow sugar"
openCard("games", "rainbow-sugar")
waitUntil(game .. "GameContent/Content/Row/RainbowSugar-1", 15, "the sugars")
waitUntil(function() return not visible(game .. "GameContent/CountDownImg") end, 10, "the start")

step "no press: the sugars fall"
wait(2.5)
screenshot "rainbow-sugar-fall.png"
waitUntil(function() return exists("GameShowScene/DialogPanel/Card/Content") and text("GameShowScene/DialogPanel/Card/Content"):find("时间用完", 1, true) ~= nil end, 12, "the end dialog")
expectText(game .. "GameContent/Score/Text", "0")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report of the round, not " .. #sent)
expect(sent[1]:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent[1])
expect(sent[1]:find('"Percentage\\":0', 1, true), "nothing eaten: " .. sent[1])
