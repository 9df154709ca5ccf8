-- The crocodile game with desk bells (type 102) on real bells: the microphone hears each bell rung, two octaves above
-- the written note, and the recogniser takes it; a wrong bell rung is heard as a wrong answer (the picture shakes and
-- the wrong sound plays, and that picture no longer counts as known), the chord's two bells rung together are taken.
-- No bell on the screen is touched.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

step "open the game; the bells are in their row"
openCard("games", "crocodile-bells")
croc.waitForPlay()
waitUntil(function() return visible(croc.bells .. "hdo") end, 10, "the bells shown")

--- Rings `notes`: one bell, or several at once.
local function ring(notes)
  return function() if notes:find(" ") then strum(notes, 0.8) else play(notes .. ":0.8") end end
end

step "a wrong bell rung for Do is a wrong answer; Do is then taken"
croc.await("note_1", "Do")
play "D6:0.8"
wait(0.3)
expectText(croc.score, "0")
expect(croc.arrived("note_1"), "Do still waits")
local wrong, unheard = require("steps.heard").judgedWrong("picture", "uhOh")
expect(wrong == 1 and unheard == 0, ("the wrong bell is one wrong answer, heard: %d, %d unheard"):format(wrong, unheard))
croc.answer("note_1", "Do", ring "C6", "10")
expect(visible(croc.star), "the star shows for Do")
looks.check "crocodile-bells-heard"
screenshot "crocodile-bells-heard.png"

step "Mi and Sol rung"
croc.answer("note_3", "Mi", ring "E6", "20")
croc.answer("note_5", "Sol", ring "G6", "30")

step "the chord: Do and Mi rung together"
croc.answer("chord_1_3", "Do and Mi", ring "C6 E6", "40")
looks.check "crocodile-bells-heard-chord"
screenshot "crocodile-bells-heard-chord.png"

step "Sol again, and the run is won"
croc.answer("note_5", "the last Sol", ring "G6", "50")
-- Four of the five pictures were known at once: two stars, not three.
local sent = endings.check(102, "won", { score = "50", stars = 2 })
expect(sent:find('"completed_status":"0","game_id":"crocodile-102","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the game's own report: " .. sent)
