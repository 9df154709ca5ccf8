-- The crocodile game with desk bells (type 102): each note comes as a bell picture and its bell's tag lights in the
-- row. A wrong bell first, then Do, Mi, Sol; the chord Do and Mi wants two bells together: one bell alone runs out,
-- both within the moment are right. Every bell sounds as it is tapped.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

step "open the game; the bells are in their row"
openCard("games", "crocodile-bells")
croc.waitForPlay()
waitUntil(function() return visible(croc.bells .. "hdo") end, 10, "the bells shown")
expect(not visible(croc.game .. "/Keyboard"), "no keyboard with bells")

local function tapped(bell, points, what)
  tap(croc.bells .. bell)
  waitUntil(function() return text(croc.score) == points end, 3, what)
end

step "a wrong bell, then Do"
croc.wrongThenRight("note_1", "Do", "crocodile-bells", function()
  expect(visible(croc.bells .. "do/effect"), "Do's tag lights")
  tap(croc.bells .. "re")
end, function() tapped("do", "10", "Do rung") end)

step "Mi and Sol"
croc.await("note_3", "Mi")
tapped("mi", "20", "Mi rung")
croc.await("note_5", "Sol")
tapped("sol", "30", "Sol rung")

step "the chord: one bell alone is not enough, two together are"
croc.await("chord_1_3", "Do and Mi")
expect(visible(croc.bells .. "do/effect") and visible(croc.bells .. "mi/effect"), "both tags light")
local wrongBefore = croc.played("uhOh")
tap(croc.bells .. "do")
waitUntil(function() return croc.played("uhOh") > wrongBefore end, 3, "one bell alone runs out")
expectText(croc.score, "30")
wait(0.6)
tap(croc.bells .. "do")
tap(croc.bells .. "mi")
waitUntil(function() return text(croc.score) == "40" end, 3, "the chord rung")
looks.check "crocodile-bells-chord"
screenshot "crocodile-bells-chord.png"

step "Sol again, and the run is won"
croc.await("note_5", "Sol")
tapped("sol", "50", "Sol rung")
-- The wrong bell before Do costs a star: four of five pictures right at the first try.
local sent = endings.check(102, "won", { stars = 2 })
expect(sent:find('"completed_status":"0","game_id":"crocodile-102","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the game's own report: " .. sent)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the card")
expect(not text("GameShowScene/GameOverPanel/Card/Content"):find("失败", 1, true), "the card says the run was won")
looks.check "crocodile-bells-won"
screenshot "crocodile-bells-won.png"
