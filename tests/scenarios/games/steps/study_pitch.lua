-- Playing the study-pitch game as a child: each note rides a bubble onto the staff and slides to the fire; sound it
-- before it gets there (on a piano the microphone hears, on the keys, or on the bells) and the monster eats it.
local study = {}

--- Where the game is: in the game show by default, or in another host's container ("MusicChallengeScene/…/").
function study.at(host)
  study.game = host .. "GRhythm_StudyPitchGame(Clone)"
  study.score = study.game .. "/ScoreBg/ScoreText"
  study.toggle = study.game .. "/PianoToggle"
  study.over = study.game .. "/GameOver"
  study.monster = study.game .. "/Monster"
  study.endText = study.over .. "/EndText"
  study.endScore = study.over .. "/EndScore"
  local keys = study.game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
  study.key = { C4 = keys .. "40-C  -小字1组", D4 = keys .. "42-D -小字1组", G4 = keys .. "47-G  -小字1组",
                A4 = keys .. "49-A  -小字1组" }
end
study.at("GameShowScene/Host/")
study.bell = function(n) return study.game .. "/Clocks/" .. n end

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

--- Opens the game from its card and chooses the on-screen keys; gives back once the keys' count-down is over.
function study.openOnKeys(card)
  openCard("games", card or "study-pitch")
  study.waitForPlay()
  tap(study.toggle)
  waitUntil(function() return not visible(study.game .. "/KeyboardMask") end, 3, "the keys uncovered")
  study.waitForPlay()
end

--- Opens a card whose host is not the game show (a challenge, a homework) and waits for play; gives back the host's
--- way back.
function study.openInHost(card)
  openCard("games", card)
  waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in its host")
  local host = find("GRhythm_StudyPitchGame(Clone)").path:gsub("GRhythm_StudyPitchGame%(Clone%)$", "")
  study.at(host)
  study.waitForPlay()
  return host:match("^(.-)HomeWorkContainer/") .. "Back"
end

--- On the keys, every note of the sample right, until the game's own card offers its way on ("下一关").
function study.playToOwnCard()
  tap(study.toggle)
  waitUntil(function() return not visible(study.game .. "/KeyboardMask") end, 3, "the keys uncovered")
  study.waitForPlay()
  study.answer(function() tap(study.key.C4) end, "10", "the first C")
  study.answer(function() tap(study.key.C4) end, "20", "the second C")
  study.answer(function() tap(study.key.G4) end, "30", "the first G")
  study.answer(function() tap(study.key.G4) end, "40", "the second G")
  waitUntil(function() return visible(study.over .. "/Next") end, 10, "the card's way on")
  wait(1.5)
  study.cardAlone("the won run's own card")
end

--- The game's own card speaks alone: the keys, the staff, the counter and the pause wait under it. In the game
--- show, whose way back stands beside the card, the eye goes too; a host with no way back of its own there keeps
--- the eye, which brings its bars and their way out.
function study.cardAlone(what)
  local endings = require "steps.endings"
  local eye = study.game .. "/HiddenButton"
  if study.game:find("^GameShowScene/") then
    endings.nothingBeside(study.over, study.over, what)
    expect(not visible(eye), what .. ": the eye waits under the card with the play")
    return
  end
  local seen = {}
  for _, path in ipairs(endings.shownBeside(study.over, study.over)) do
    if path:sub(1, #eye) ~= eye then seen[#seen + 1] = path end
  end
  for _, path in ipairs(seen) do log("BESIDE   " .. what .. "  " .. path) end
  expect(#seen == 0, what .. ": " .. #seen .. " things of the play show beside the card (listed above)")
end

--- In a lesson's block (the lesson opened on the game): every note right on the keys, to the game's own card; nothing
--- is recorded while it waits.
function study.lessonToOwnCard(route)
  waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in the lesson")
  study.at(find("GRhythm_StudyPitchGame(Clone)").path:gsub("GRhythm_StudyPitchGame%(Clone%)$", ""))
  study.waitForPlay()
  study.playToOwnCard()
  expect(#requests(route) == 0, "nothing recorded while the card waits")
end

--- After a run left on the lesson's game card: recorded once, as passed, with no card or waiting toast over the way
--- out and no fault.
function study.leftOnceAsPassed(route, over)
  local sent = requests(route)
  expect(#sent == 1, "leaving a finished run records it once, not " .. #sent .. " times")
  expect((sent[1] or ""):find('"completed":"0"', 1, true) and (sent[1] or ""):find('"game_type":"89"', 1, true),
         "passed: " .. tostring(sent[1]))
  for _, card in ipairs({ "LessonCompleteNewPanel2", "DialogPanel", "MedalDialogPanel", "GameOverPanel" }) do
    expect(not exists(card), "no " .. card .. " over " .. over)
  end
  for _, e in ipairs(trace("toast")) do expect(not e.text:find("请稍等", 1, true), "no toast asks the child to wait") end
  expect(#trace("error") == 0, "no fault")
end

--- Waits for the next note to ride its bubble onto the staff (its bubble may have come already).
function study.nextNoteOnStaff()
  local bubble = study.game .. "/QiPaoPoint/qipao"
  local bubbleBy = now() + 2
  while not exists(bubble) and now() < bubbleBy do frames(1) end
  waitUntil(function() return not exists(bubble) end, 10, "the next note on the staff")
end

--- Whether the monster has its mouth open for a note it pulls in.
function study.taking() return (find(study.monster).sprite or ""):find("monster_eat", 1, true) ~= nil end

--- Plays `note` once on the note sliding along the staff: the game answers it as a child hears it, the monster
--- opening its mouth for it within 150 ms of the tone, and it scores `points` once it has flown in.
function study.answerAtOnce(note, points, what, pictureOfPull)
  playing(note .. ":0.6")
  waitUntil(study.taking, 0.15, what .. " answered within 150 ms of its tone")
  if pictureOfPull then
    wait(0.1)
    screenshot(pictureOfPull)
  end
  waitUntil(function() return text(study.score) == points end, 2, what .. " eaten")
  wait(0.6)
end

--- How many times a sound whose name holds `name` has played.
function study.played(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

return study
