-- A child who sings the scale up and down, over and over, without listening to what is asked: a note every 0.4 s
-- unless told, from C4 up to C5 and back.
local scale = {}

scale.notes = { "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "B4", "A4", "G4", "F4", "E4", "D4" }

--- Sings the scale, a note every `every` seconds (0.4), until `done()` holds or `seconds` of app time have passed.
function scale.singUntil(done, seconds, every)
  local deadline = now() + seconds
  local i = 0
  while not done() and now() < deadline do
    sing(scale.notes[i % #scale.notes + 1] .. ":" .. (every or 0.4))
    i = i + 1
  end
end

--- Opens a home-screen card of the games shelf and, `late` seconds after the game show is up and its start-up has
--- had two seconds, sings the scale until the run's result is posted. Gives the number of results posted before the
--- run and the moment the card was opened.
function scale.runOf(card, late)
  local before, t0 = #requests("mini/upload_data/"), now()
  openCard("games", card)
  waitUntil("GameShowScene", 20, "the game")
  wait(2 + late)
  scale.singUntil(function() return #requests("mini/upload_data/") > before end, 120)
  waitUntil(function() return #requests("mini/upload_data/") > before end, 30, "the report of the run")
  return before, t0
end

return scale
