-- Playing the study-pitch game as a child: each note rides a bubble onto the staff and slides to the fire; sound it
-- before it gets there (on a piano the microphone hears, on the keys, or on the bells) and the monster eats it.
local study = {}

study.game = "GameShowScene/Host/GRhythm_StudyPitchGame(Clone)"
study.score = study.game .. "/ScoreBg/ScoreText"
study.toggle = study.game .. "/PianoToggle"
study.over = study.game .. "/GameOver"
study.endText = study.over .. "/EndText"
study.endScore = study.over .. "/EndScore"
study.bell = function(n) return study.game .. "/Clocks/" .. n end
local keys = study.game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
study.key = { C4 = keys .. "40-C  -小字1组", D4 = keys .. "42-D -小字1组", G4 = keys .. "47-G  -小字1组",
              A4 = keys .. "49-A  -小字1组" }

--- The game has started: its guide has been heard and its count-down is over.
function study.waitForPlay()
  waitUntil(study.game .. "/StaffCard", 20, "the game")
  waitUntil(function() return not visible(study.game .. "/StaffCard/Mask") end, 30, "the count-down over")
end

--- Answers the note on its way with `answer` (a function) until the score reaches `points`.
function study.answer(answer, points, what, seconds)
  local untilTime = now() + (seconds or 20)
  while text(study.score) ~= points do
    if now() > untilTime then fail("waited for " .. what .. ", the score is " .. text(study.score)) end
    answer()
    wait(0.5)
  end
end

--- How many times a sound whose name holds `name` has played.
function study.played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

return study
