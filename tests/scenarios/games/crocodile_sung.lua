-- also: --mic-font /usr/share/sounds/sf2/FluidR3_GM.sf2
-- The crocodile game (type 86) sung: the opening of "Frère Jacques" swims past as numbered fish, Do Re Mi Do. A wrong
-- note first startles the fish and scores nothing; then each note sung is eaten with a star, and the run is won, on
-- the app's own voice and on another font's choir, whose notes are heard a little later, as the eaten fish leaves.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

step "open the game; the piano is heard"
openCard("games", "crocodile-fish")
croc.waitForPlay()
expect(visible(croc.game .. "/Mask"), "the sign covers the keys")
expect((find(croc.game .. "/Mask/piano").sprite or ""):find("sing_or_play", 1, true), "the sign shows a child singing")
waitUntil(function() return croc.played("singTip") >= 1 end, 5, "the game says to sing the note")

step "a wrong note for Do"
croc.await("fish_1", "Do")
looks.check "crocodile-start"
screenshot "crocodile-start.png"
local wrongBefore = croc.played("uhOh")
sing "G4:0.6"
waitUntil(function() return croc.played("uhOh") > wrongBefore end, 3, "the wrong note heard")
expect(find(croc.picture).sprite:find("fish_1_error", 1, true), "the fish is startled: " .. tostring(find(croc.picture).sprite))
expectText(croc.score, "0")
looks.check "crocodile-wrong"
screenshot "crocodile-wrong.png"

local function sung(note, fish, points, what)
  croc.await(fish, what)
  sing(note .. ":0.8")
  waitUntil(function() return text(croc.score) == points end, 5, what .. " sung")
  expect(visible(croc.star), "the star shows for " .. what)
end

step "Do, Re, Mi, Do sung"
wait(1) -- the startled fish is itself again
sung("C4", "fish_1", "10", "Do")
looks.check "crocodile-right"
screenshot "crocodile-right.png"
sung("D4", "fish_2", "20", "Re")
sung("E4", "fish_3", "30", "Mi")
sung("C4", "fish_1", "40", "Do again")

step "the run is won"
-- The wrong note before Do costs a star: three of four fish right at the first try.
local sent = endings.check(86, "won", { stars = 2 })
expect(sent:find('"completed_status":"0","game_id":"crocodile-86","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the game's own report: " .. sent)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the card")
expect(not text("GameShowScene/GameOverPanel/Card/Content"):find("失败", 1, true), "the card says the run was won")
looks.check "crocodile-won"
screenshot "crocodile-won.png"
