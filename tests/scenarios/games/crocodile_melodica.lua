-- The crocodile game on a melodica (type 102, `voiceType` 1): "Mary Had a Little Lamb", Mi Re Do Re Mi Mi Mi, each
-- note a melodica with its key lit, heard through the tuner at the melodica's own pitches. A wrong note shakes the
-- picture; with `picture_type` 2 only the first picture has a time-out, so Re waits as long as the child needs.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

-- What a melodica sounds for each numbered note (not the piano's pitches).
local melodica = { Do = "525Hz", Re = "593Hz", Mi = "661Hz" }

step "open the game: no bells, no keys"
openCard("games", "crocodile-melodica")
croc.waitForPlay()
expect(not visible(croc.game .. "/Keyboard"), "no keyboard on the melodica")
expect(not visible(croc.bells .. "do"), "no bells on the melodica")

local function blown(name, sprite, points)
  croc.answer(sprite, name, function() play(melodica[name] .. ":0.8") end, points, 20)
  expect(visible(croc.star), "the star shows for " .. name)
end

step "a wrong note for Mi shakes it; Mi is heard"
croc.wrongThenRight("note_3", "Mi", "crocodile-melodica", function() play(melodica.Do .. ":0.6") end,
                    function() blown("Mi", "note_3", "10") end)

step "Re has no time-out: it waits past the ten seconds"
croc.await("note_2", "Re")
local wrong = croc.played("uhOh")
wait(13)
expect(croc.arrived("note_2"), "Re still waits")
expect(croc.played("uhOh") == wrong, "no time-out sound")
expectText(croc.score, "10")
looks.check "crocodile-melodica-waiting"
screenshot "crocodile-melodica-waiting.png"
blown("Re", "note_2", "20")

step "Do Re Mi Mi Mi"
blown("Do", "note_1", "30")
blown("Re", "note_2", "40")
blown("Mi", "note_3", "50")
blown("Mi", "note_3", "60")
blown("Mi", "note_3", "70")

step "the run is won"
local sent = endings.check(102, "won", { score = "70" })
expect(sent:find('"completed_status":"0","game_id":"crocodile-melodica-102","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the game's own report: " .. sent)
looks.check "crocodile-melodica-won"
screenshot "crocodile-melodica-won.png"
