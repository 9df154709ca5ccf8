-- The crocodile game with desk bells (type 102) played by guessing: for each picture the child rings the bells from
-- the top down until the crocodile eats. Every wrong bell is heard and shaken, and the notes found only after wrong
-- bells are eaten but do not pass the run: it is lost, and the card says how many were right at the first try.
local endings = require "steps.endings"
local croc = require "steps.crocodile"

local guesses = { "hdo", "si", "la", "sol", "fa", "mi", "re", "do" }

-- Rings the bells in turn until the score moves or the picture has gone.
local function guess(sprite, what)
  croc.await(sprite, what, 15)
  local before = text(croc.score)
  for _, bell in ipairs(guesses) do
    if text(croc.score) ~= before or not croc.arrived(sprite) then return end
    tap(croc.bells .. bell)
    wait(0.5)
  end
end

step "open the game and guess each note"
openCard("games", "crocodile-bells")
croc.waitForPlay()
local wrong = croc.played("uhOh")
guess("note_1", "Do")
expect(croc.played("uhOh") > wrong, "the wrong bells are heard")
guess("note_3", "Mi")
guess("note_5", "Sol")

step "the run ends lost, though the notes were eaten"
-- The chord and the last Sol are left to run out.
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 40, "the end of the run")
local sent = endings.check(102, "lost", { stars = 0, score = "30", words = "一次就对的有0个" })
expect(sent:find('"completed_status":"0","game_id":"crocodile-102"', 1, true), "the game's own report: " .. sent)
