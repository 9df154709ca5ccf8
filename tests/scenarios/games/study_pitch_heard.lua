-- also: --mic-font /usr/share/sounds/sf2/FluidR3_GM.sf2
-- The study-pitch game (type 89) on a real piano, heard through the microphone: the first notes of "Twinkle,
-- Twinkle", C C G G, each played as its bubble brings it, on the app's own piano and on another font's. Every note is
-- answered as it is heard and eaten, the share is 100 with five stars, and the next button ends the game with the
-- host's mode 6 and no score.
local study = require "steps.study_pitch"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "open the game; the piano is heard"
openCard("games", "study-pitch")
study.waitForPlay()
expect(visible(study.game .. "/KeyboardMask"), "the piano picture covers the keys")
looks.check "study-pitch-start"
screenshot "study-pitch-start.png"

step "the first note rides its bubble onto the staff"
waitUntil(function() return exists(study.game .. "/QiPaoPoint/qipao") end, 10, "the first bubble")
waitUntil(function() return not exists(study.game .. "/QiPaoPoint/qipao") end, 10, "the note on the staff")
wait(1)
looks.check "study-pitch-note"
screenshot "study-pitch-note.png"

step "C, C, G, G played"
study.answerAtOnce("C4", "10", "the first C", "study-pitch-pulled.png")
looks.check "study-pitch-eaten"
screenshot "study-pitch-eaten.png"
-- The second C is held on as the G lands: its ring is no wrong note, and the G played once is eaten.
study.answer(function() play "C4:2.5" end, "20", "the second C")
study.nextNoteOnStaff()
local buzzes = study.played("buzz")
play "G4:0.5"
waitUntil(function() return text(study.score) == "30" end, 3, "the first G eaten while the C still rings")
expect(study.played("buzz") == buzzes, "no wrong-note buzz for the C still ringing")
study.nextNoteOnStaff()
study.answerAtOnce("G4", "40", "the second G")

step "the share, the stars and the word"
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "100")
expectText(study.endText, "恭喜你完成了本次练习")
expectText(study.over .. "/Next/label", "下一关")
expect(find(study.over .. "/Stars/Star5").sprite:find("star_on", 1, true), "five stars lit")
looks.check "study-pitch-over"
screenshot "study-pitch-over.png"

step "next"
tap(study.over .. "/Next")
local sent = endings.check(89, "won")
expect(sent:find('"completed_status":"0","game_id":"study-pitch-89","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the report says the game is done, with no score: " .. sent)
looks.check "study-pitch-won"
screenshot "study-pitch-won.png"
