-- Three children who do not play as a game means, held to one rule in every game type: whatever they did, the game
-- tells the truth about it. The scenarios `games/children_*.lua` play them, one child a scenario, each type of the
-- table opened from the home screen as a child opens it and played to its end.
--
-- The children are general; none knows a game:
--
-- - `idle` touches nothing until the game ends by itself, or ten minutes of app time have passed, or the game has
--   stood still for two minutes (nothing on the screen changed and nothing sounded: it waits for the child).
-- - `restless` taps and drags at random, seeded, over whatever can be touched in the game and over the play area
--   (never its way back or its pause), carrying what it picks up to something it sees or anywhere, leaving a piece
--   where it stayed and carrying the next, a short wait or a long one between, and now and then sings, plays or
--   strums a random note into the microphone, in every game alike: a game that does not listen hears nothing
--   (steps/children_restless.lua).
-- - `wrongFirst` answers every question wrong before right. It cannot know which answer is right, but the game can:
--   every game records each answer it judges in the trace ("answer", "right" or "wrong"), as it shows and sounds the
--   verdict to the child. It lets the game fall quiet before each try, and a game whose music plays on while it
--   waits it plays with from then on, without waiting. The child goes through what it can touch in turn, in the
--   order the screen lists it (what it has touched least in the run first: shown the same choice again, it takes
--   the one it did not take before; among things touched as often, the one it touched last; where several things answer taps, such as bells or keys, those
--   before a switch or a button that plays the question again, and while they are all covered, as the next question
--   is played, it waits a while for them; a button that took it to another screen laid over the game, such as a
--   tuner's shortcut, to a panel laid over it, such as a smart instrument's link or a chord's picture, or to the
--   parent gate, it comes back from by that screen's way back or that panel's close and does not take again; a score
--   that waits for its start it starts by its play switch, also where that switch is named for its pause), and
--   after each try reads the trace: a wrong answer sends it to the next thing; a right one means the question is
--   done, and it starts again from the first thing of what is now on the screen. An answer it tapped before the
--   game took answers it taps once more; when each one it tapped alone was wrong, it presses them two at a time, as
--   a child tries two bells at once for a chord. Where nothing is judged after a tap
--   on each thing, and another on each while what it set going still sounds (a lever that set a reel turning is
--   pulled again to stop it), it swipes across the screen each way, as a card is swiped aside, and drags each thing onto what it sees in turn
--   (the other things, the pictures, places along a wide one), as a child tries a drop, leaving what stays where it
--   was let go until something is judged (the things of one round each from another place, as several hands
--   would; once taps or drops are what the game judges, it swipes no more); a thing whose drop was judged wrong it
--   tries again at once on the next place, and a thing tried on every place it tries on them all again later, as
--   what lies about has changed. As
--   it learns where things go, it tries first the places where something it dropped stayed (each thing from the
--   place after the one it lay on last), then the pictures where a drop was judged, never a place where a thing
--   still lies, and a board it sent that was judged wrong it lays out afresh on those places. A
--   question whose right answer happens to be the first one it tries is answered right at once; the check asks that
--   some answer was judged wrong, and some right unless the row says why none can be (`noRightAfterWrong`).
--
-- Other children, each one way of playing held through the whole game, are held to the restless child's rule (they
-- are below the three, and `games/children_more_*.lua` play them): a steady tapper at four rates, a tapper at three
-- more whose hand keeps no exact time, one who only drags, one who keeps a finger down throughout, one who holds a
-- wrong tone, one who holds it after a silence, one who sings the scale up and down, one who taps in silence, one
-- who strums one chord, one who presses everything at once, one who plays every key of an octave at once; and
-- the children of steps/children_touch.lua, who touch in ways of their own (the last choice, double taps, three
-- fingers, long presses, a slow hand, the edges, drops on other things, a slide over everything, scribbles, drops
-- anywhere it sees).
--
-- After each run, for each child alike:
--
-- - at most one result reached the server, counted until the child, leaving as children do (by the card's "退出", or
--   the game's way back), is back on the home screen;
-- - the end card (the host's, or what the game's own end panel shows) does not praise: no won card, no three stars, no
--   cheering words, and for a child who did nothing no star and no number above 0; after a lost run no cheering sound;
-- - a child who answered wrong does not get three stars on a won card;
-- - the wrong-first child, who answered wrong, is also judged right somewhere in the run, unless the row says why
--   that cannot come within its patience (`noRightAfterWrong`, in words);
-- - the end card speaks alone: nothing of the play shows beside or over it (`endings.shownBeside`: a key, a counter,
--   a cursor line, a button of the round, a sign), whatever the child did to reach it;
-- - every answer the game judged was heard: a sound started within `heardWithin` seconds of it;
-- - a game that waits for the child with no clock (`waits`) calls a child who does nothing again: it is never silent
--   longer than `callsAgainWithin` seconds while the idle child watches it;
-- - a game the restless child plays does not close by itself before its end: back on the home screen, there is a
--   card or a result (the child's random taps keep clear of every way out and pause, not only of the corners).
--
-- A row may say why a check does not apply to its type (`noVerdict`, `endless`), in words a reader can weigh;
-- `leavesBy` names the buttons that leave the game for another screen under a name that does not say so, with why,
-- and no child touches them;
-- `anySound` says why a game that asks only for a sound may pass a child who holds a tone or strums throughout;
-- `judgesNothing` says why a game's card must judge nothing (no won face, no stars, no praise), whoever played. A game
-- played along with its music (`seenNotHeard`, in words) may show its verdict on each note and not sound it: in a
-- game that listens through the microphone its own right-or-wrong sound would reach the microphone as the child's
-- next note, and in one tapped along with a tune a sound at every beat would drown the tune being followed. Such a
-- verdict's trace entry says what the child sees ("…; shown: the note turns red"), and only such an entry, in such a
-- row, needs no sound. A row that says `sings` is one where the child answers through the microphone: there the
-- wrong-first child, after each tap, sings the next note of its round from low to high (from C4 up to C5, then the
-- octave below), so that a note asked for is sung wrong before right; one that says `plays` has it play those notes
-- on its instrument (a guitar's tab). A row that says `strums` (the game listens for chords) has it strum the next chord of its
-- round instead (the ukulele's chords, then the guitar's), and one that says `strikes` (it listens for drum strokes) a stroke on the drum. Its round goes on
-- from note to note after a wrong answer and starts again from the lowest after a right one. Once such a game judges
-- what it hears, the child only sings (strums, strikes) along, touching nothing, as a child playing with a score does
-- not press its pause, its restart or its slider; when two tries in turn are judged no more, it touches things again.
-- A game that judges beats on its own clock (several while the child gave one try) it sings along with, a note each
-- beat at the pace the beats are judged, without a pause between.
-- The wrong-first child needs the game's judged answers: it plays the types whose rows say `answers = true` (their
-- games record every answer they judge), and names every other type it passes over in its log (`UNTRACED`), so that
-- the list of types still to record their answers stays in sight; a type gets `answers = true` with the change that
-- makes its game record them. A game that asks no question to be answered wrong first says why in its row
-- (`noAnswers`, in words: a picture coloured as the child likes, one verdict on a whole run); the wrong-first child
-- passes over it with that reason (`NOANSWER`), as over a type without `answers` whose row says it has no verdict
-- (`noVerdict`), and the idle and restless children hold it as any other. A fault found and not yet mended is listed in `children_pending.lua` with what was seen; the run then
-- logs it and goes on, and fails once the fault is gone, so that the list only shrinks.
local endings = require "steps.endings"
local screens = require "steps.screens"
local pending = require "steps.children_pending"
local strokes = require "steps.strokes"

local children = {}

-- Ten minutes of app time: a child who has done nothing for so long has left (PELLOMAR_SCENARIO_PATIENCE, in
-- seconds, for a shorter walk).
local patience = option("patience", 600)
-- PELLOMAR_SCENARIO_CHILDACTS=1 logs what the wrong-first child does (`ACT`: each tap, drag, swipe and note, and the
-- places it drops things on), to trace why a run went as it did.
local tellsActs = option("childActs", "") ~= ""
-- A judged answer is heard when a sound starts this soon after it (or just before: a sound and its mark may be set
-- off in one frame, in either order).
local heardWithin = 0.6
local heardBefore = 0.1
-- Seconds to wait after the end: the card's stars land, and a result posted again comes within them; and at home
-- after leaving, for a result posted as the game closed.
local afterTheEnd = 6
local afterLeaving = 3

-- Words that praise: on the card of a run the child did not win, or anywhere on the screen at its end.
local praise = { "恭喜", "太棒", "真棒", "好棒", "真厉害", "好厉害", "全部通关", "真漂亮", "挑战成功", "你学完了",
                 "排好了", "做得好", "了不起", "完美" }
-- Sounds that cheer: none may start once a lost run has ended.
local cheers = { "well_done", "ohYeah", "YouAreGreat", "right_great", "jigsaw_win", "star3", "passtip", "cheer",
                 "applause", "perfect_" }

-- One row per game type: the home-screen card that opens it (`card`, on the games shelf unless `shelf` says
-- otherwise) and what of the checks does not apply, with why. `waits` says why the game cannot end while the child
-- does nothing: the idle child then watches it for `waitsWatched` seconds, not ten minutes. `reasks` says why the
-- game cannot end while the child answers wrong: it asks the failed questions again until enough pass, so the
-- wrong-first and the restless child play it for `waitsWatched` seconds and leave.
local freePlay = "a free-play instrument: it judges nothing and ends only when the child leaves"
local playAlong = "the child bows or plucks along with the tune: there is no wrong note, and the card counts how long it sounded"
local creation = "the child makes a piece up: whatever it puts in plays, and nothing is right or wrong"
local photoBooth = "a photo booth: the child takes a picture of itself in a frame, and nothing in it is right or wrong"
local stage = "a stage: the child performs to the music and records it, and the take is kept as it is, not judged"
-- A game whose rules have no clock: each question waits for the child's answer, however long it takes.
local noClock = "every beat waits for the child's answer, with no time limit: it ends only when the child plays"
-- Games played along with their music, whose verdicts on each note are seen and not heard.
local listening = "the game listens through the microphone while the child sings or plays: a right or wrong sound "
                  .. "would be heard as the child's next note, so each note's verdict is shown on it"
local tappedAlong = "the child taps along with the tune as it plays: each tap's verdict is shown where it lands, as "
                    .. "a right or wrong sound at every beat would drown the tune it follows"
local passedBy = "the child taps along with the tune: each tap's verdict sounds, and a note or rest that passes the "
                 .. "ring untapped is judged as the child sees it (the note cries, the badge says good or miss), as "
                 .. "a sound at every beat that passes would drown the tune it follows"
-- Games that ask no question a child could answer wrong before right.
local loudVoice = "the child sings or speaks for the whole round and the lamps show how loud: the one verdict, on the "
                  .. "whole round, is whether a voice was held long enough, with no answer to give wrong first"
local ownOrder = "the child lines up the pictures it chose in the quiz before, in the order it likes: the material "
                 .. "holds no right order, so no order is judged right or wrong"
local assembly = "a piece let go near its own place snaps on and anywhere else lies back in the tray: nothing is "
                 .. "judged right or wrong, and the count-down ends the game"
local colouring = "the child colours the picture as it likes: any colour on any part is its own, and a picture "
                  .. "left blank or mostly white is not passed"
local swaps = "each swap of two tiles is only a move: the picture is judged once, whole, when it is put together or "
              .. "the time is up"
local demonstration = "a demonstration: the fish swims the tune by itself, listening to nothing, while the child watches"
local listenedTo = "the child listens to a piece on the gramophone: there is nothing to answer"
local ownRhythm = "the child makes up a measure of rhythm on the grid: any instrument in any cell is its own, and "
                  .. "only a grid left empty is not passed"
local filmed = "the child watches the routine and films itself doing it: the film is kept as it is, and no move is "
               .. "judged right or wrong"
-- A practice on the shelf, which waits for its start as a tool does.
local drumKit = "the practice plays with a drum kit plugged in through the host: it marks each hit the kit lands in "
                .. "time and grades the whole section at its end, and judges no single hit wrong"
local pianoTest = "a piano test: the take is played through and graded as a whole at its end, and no note shows a "
                  .. "verdict while it plays"
local wholeSheet = "the upright sheet plays the song along with its recordings and hands no beat to the listener: it "
                   .. "judges nothing the child plays"
local practiceTool = "a practice waits on its start button as a tool does, and nothing plays until the child asks"
-- Games in which any sound is the answer: a child who holds a tone or strums throughout gives it.
local shoal = "while the child makes any sound the small fish swim into the conch, safe from the big fish, and a fish "
              .. "is saved once it is in: a sound kept up until the shoal is in saves them all, a cry that only sets "
              .. "them off saves none"
-- Why the wrong-first child, answering wrong first, meets no answer judged right in a game within its patience
-- (`noRightAfterWrong`).
local inTime = "each note is a question of its own moment in the music and is settled as it passes: a child who tries "
               .. "the answers in turn, one a second or so, without following the notes' timing, is right only where a "
               .. "try happens to meet the note due within its window"
local onTheDownbeat = "each chord is judged on the first beat of its bar, four seconds apart: a child who strums its "
                      .. "chords in turn, off the beat, is right only where a strum happens to fall on a bar line"
local wholeTake = "the take is judged whole once it has been sung, every note at once: no verdict comes while the "
                  .. "child sings, and the child who sings its round note by note is right only where a note happens "
                  .. "to fall on the note of the score at its moment"
local wholeBoard = "the answer is a whole board (every bar line in its place, the pans balanced by the right balls, "
                   .. "each group of sounds in its order), judged when it is sent or the clock runs out: a child who tries "
                   .. "each piece on each place in turn has not laid out one right board when the time is up"
local smallSpots = "a difference is a small spot in one of the two pictures: a child who taps each thing it can touch "
                   .. "(the pictures' middles, the hints) has found none when the minute is up"
local oneFall = "the line runs on by itself and falls at the first turn it is not turned at: that one wrong answer "
                .. "ends the run, and nothing is asked after it"
local soundOnly = "the only answer is a sound kept up while the fish swim: a child who touches the screen first loses "
                  .. "the six fish in about ten seconds, the run's end, and one who sings from its first try saves "
                  .. "them all, with nothing judged wrong first"
local oneShot = "each bird takes one shot, right or wrong, and the next bird comes: a child who tries each note "
                .. "button in turn, one a bird, is right only where its button happens to be the bird's note"
local fewSeconds = "each note waits a few seconds and is then let go by: a child who sings its round note by note, "
                   .. "from C4 up, reaches the note asked within that time only now and then"
local fiveNotes = "the screen keys are judged within 300 ms of a block's time and a key where nothing is due is not "
                  .. "judged, five notes in three seconds: a child who does not follow the falling blocks is right "
                  .. "only by chance"
children.rows = {
  [1] = { answers = true, card = "shoot-birds" },
  [2] = { answers = true, seenNotHeard = listening, sings = true, card = "pitch-birds" },
  [3] = { answers = true, card = "cards" },
  [4] = { answers = true, noRightAfterWrong = wholeBoard, card = "balance" },
  [6] = { answers = true, card = "put-pitch" },
  [7] = { answers = true, card = "nine-grid" },
  [8] = { answers = true, card = "choice-old" },
  [9] = { answers = true, seenNotHeard = listening, sings = true, card = "five-birds" },
  [10] = { answers = true, card = "put-birds" },
  [11] = { answers = true, seenNotHeard = listening, card = "rhythm-runner" },
  [12] = { answers = true, card = "stave-lamps" },
  [13] = { answers = true, noRightAfterWrong = wholeBoard, card = "drag-bar-lines",
           reasks = "a lesson of three questions or more asks the failed ones again, one try a visit, until three in "
                     .. "five pass: a child who never places the lines right is asked on and leaves by the back button" },
  [14] = { answers = true, noRightAfterWrong = wholeTake, seenNotHeard = listening, sings = true,
           card = "sight-singing" },
  [15] = { answers = true, seenNotHeard = tappedAlong, card = "play-drum" },
  [16] = { answers = true, noRightAfterWrong = wholeBoard, card = "place-bar-lines" },
  [17] = { answers = true, card = "knock-drum" },
  [18] = { answers = true, noRightAfterWrong = inTime, card = "rhythm-drum" },
  [19] = { answers = true, card = "jigsaw" },
  [20] = { answers = true, card = "instrument-train" },
  [21] = { answers = true, noRightAfterWrong = inTime, card = "body-percussion" },
  [22] = { noAnswers = loudVoice, anySound = loudVoice, card = "volume-lamps" },
  [23] = { noAnswers = creation, card = "music-synthesis" },
  [24] = { card = "virtual-piano", noVerdict = freePlay, endless = freePlay },
  [25] = { answers = true, card = "literacy-choice" },
  [26] = { noAnswers = ownOrder, card = "literacy-sort" },
  [27] = { answers = true, card = "woodpecker",
           waits = "the woodpecker knocks its rhythm, then waits for the child's first knock, calling again now "
                   .. "and then" },
  [28] = { noAnswers = assembly, card = "instrument-assembly" },
  [29] = { answers = true, card = "stave-sprites" },
  [30] = { answers = true, noRightAfterWrong = inTime, card = "white-tiles",
           waits = "after a tile let pass the start tile waits for the child to begin again, calling now and then" },
  [31] = { answers = true, noRightAfterWrong = wholeBoard, card = "send-birds-home" },
  [32] = { noAnswers = loudVoice, anySound = loudVoice, card = "fireflies" },
  [33] = { answers = true, noRightAfterWrong = inTime, card = "tita-ball" },
  [34] = { answers = true, noRightAfterWrong = wholeBoard, card = "balance_colours" },
  [35] = { answers = true, noRightAfterWrong = wholeBoard, card = "sausage-bar-lines" },
  [36] = { answers = true, noRightAfterWrong = oneFall, card = "dance-line-bulbs" },
  [37] = { answers = true, noRightAfterWrong = oneFall, card = "dance-line" },
  [38] = { answers = true, noRightAfterWrong = smallSpots, card = "find-differences" },
  [40] = { noAnswers = colouring, noVerdict = colouring, card = "colouring" },
  [42] = { answers = true, noRightAfterWrong = inTime, card = "taiko" },
  [43] = { answers = true, card = "dancing-people" },
  [44] = { noAnswers = swaps, card = "swap-puzzle" },
  [45] = { answers = true, seenNotHeard = listening, sings = true, card = "quaver-jump" },
  [46] = { card = "pitch-test",
           noVerdict = "a measurement: the card tells how high the child's voice took the chick, and a voice that "
                       .. "sings at random takes it somewhere too; nothing is right or wrong" },
  [47] = { answers = true, seenNotHeard = listening, strums = true, card = "cursor-fish" },
  [48] = { answers = true, sings = true, card = "bounce-off-master" },
  [49] = { answers = true, noRightAfterWrong = soundOnly, anySound = shoal, card = "eat-fish" },
  [53] = { answers = true, strums = true, card = "fishing" },
  [54] = { noVerdict = photoBooth, judgesNothing = photoBooth, card = "photo-frame" },
  [55] = { answers = true, card = "walk-home" },
  [56] = { noAnswers = ownRhythm, card = "rhythm-creation" },
  [58] = { answers = true, card = "fruit-juice" },
  [59] = { answers = true, card = "rainbow-sugar" },
  [60] = { answers = true, noRightAfterWrong = inTime, card = "slot-machine" },
  [61] = { answers = true, noRightAfterWrong = inTime, card = "african-drum" },
  [62] = { answers = true, noRightAfterWrong = inTime, seenNotHeard = tappedAlong, card = "instrument-bells" },
  [63] = { answers = true, card = "choice" },
  [64] = { answers = true, seenNotHeard = listening, strikes = true, card = "instrument-identify" },
  [65] = { noAnswers = demonstration, card = "cursor-fish-demo" },
  [66] = { answers = true, card = "walk-home-new" },
  [67] = { noAnswers = listenedTo, noVerdict = listenedTo, judgesNothing = listenedTo, card = "gramophone" },
  [68] = { answers = true, seenNotHeard = passedBy, card = "rhythm-notes" },
  [69] = { noAnswers = playAlong, card = "folk-erhu" },
  [70] = { answers = true, card = "bells-70" },
  [71] = { noVerdict = photoBooth, judgesNothing = photoBooth, card = "photo-booth" },
  [72] = { noAnswers = creation, card = "music-bells" },
  [73] = { answers = true, card = "shoot-birds-bells" },
  [74] = { answers = true, card = "drag-keyboard" },
  [75] = { answers = true, card = "piano-animals" },
  [76] = { answers = true, card = "light-keys" },
  [78] = { answers = true, card = "finger-hats" },
  [79] = { answers = true, card = "left-right-hand" },
  [80] = { noVerdict = stage, judgesNothing = stage, card = "stage-classic" },
  [81] = { answers = true, card = "hand-catch-monster" },
  [82] = { answers = true, card = "move-picture-follow" },
  [83] = { answers = true, card = "single-picture" },
  [84] = { answers = true, sings = true, card = "move-picture",
           reasks = "the part that waits at each note is played again until it earns 60 points, and a note found "
                     .. "after a wrong try earns nothing: a child who tries every note wrong first is asked on and "
                     .. "leaves by the back button" },
  [85] = { answers = true, noRightAfterWrong = inTime, card = "animal-rhythm" },
  [86] = { answers = true, sings = true, card = "crocodile-fish" },
  [87] = { answers = true, card = "snow-monster",
           waits = "after the demonstration each note waits for the child's key, with no time limit, the hint "
                   .. "lighting it after a while and the game calling the child to it now and then; with the camera on, the end panel plays the child's film back and "
                   .. "waits for its \"完成\"" },
  [88] = { answers = true, seenNotHeard = listening, sings = true, card = "grand-staff",
           waits = "the first part waits at each note until the child plays it, with no time limit, calling now "
                   .. "and then" },
  [89] = { answers = true, noRightAfterWrong = fewSeconds, sings = true, card = "study-pitch" },
  [90] = { noVerdict = creation, judgesNothing = creation, card = "melody-creation" },
  [91] = { answers = true, card = "bells-91" },
  [92] = { answers = true, card = "rhythm-gems" },
  [93] = { answers = true, seenNotHeard = listening, sings = true, card = "sing-fruit" },
  [94] = { answers = true, card = "fruit-juice-94" },
  [95] = { answers = true, card = "fruit-basket" },
  [96] = { answers = true, noRightAfterWrong = inTime, card = "bells-96" },
  [97] = { answers = true, seenNotHeard = tappedAlong, card = "instrument-eggs" },
  [99] = { answers = true, noRightAfterWrong = oneShot, card = "candy-notes" },
  [100] = { noAnswers = creation, card = "music-stage" },
  [101] = { answers = true, seenNotHeard = listening, strikes = true, card = "instrument-band",
            waits = "before filming the game asks whether to start and waits for the answer, asking again every "
                    .. "12 s" },
  [102] = { answers = true, card = "crocodile-bells" },
  [103] = { answers = true, noRightAfterWrong = wholeBoard, card = "balance_new" },
  [104] = { answers = true, noRightAfterWrong = wholeBoard, card = "truck-bar-lines" },
  [105] = { noVerdict = stage, judgesNothing = stage, card = "stage-homework" },
  [106] = { answers = true, card = "stave-sprites-challenge" },
  [107] = { answers = true, card = "put-pitch-new" },
  [108] = { noAnswers = filmed, card = "body-rhythm" },
  [109] = { answers = true, noRightAfterWrong = inTime, seenNotHeard = listening, sings = true, card = "play-along" },
  [110] = { answers = true, sings = true, card = "single-note" },
  [111] = { answers = true, card = "bell-spirits", waits = noClock },
  [112] = { answers = true, noRightAfterWrong = inTime, seenNotHeard = tappedAlong, card = "chord-eggs" },
  [113] = { answers = true, seenNotHeard = listening, sings = true, card = "listen-sing",
            waits = "each note waits until the child sings it, the reminder coming round" },
  [114] = { answers = true, card = "mascot-bells" },
  [115] = { answers = true, card = "single-picture-url" },
  [116] = { answers = true, seenNotHeard = listening, sings = true, card = "waterfall" },
  [119] = { answers = true, seenNotHeard = listening, sings = true, card = "rescue-bird" },
  -- The practices that play a score with the child and judge it.
  ["drum practice"] = { answers = true, seenNotHeard = listening, strikes = true, card = "drum-feet",
                       shelf = "practice" },
  ["djembe practice"] = { answers = true, seenNotHeard = listening, strikes = true, card = "djembe-hands",
                         shelf = "practice" },
  ["djembe score"] = { answers = true, seenNotHeard = listening, strikes = true, card = "djembe-stave",
                      shelf = "practice" },
  -- The practices from the practice shelf that judge a take. A practice is a tool on a shelf: nothing plays until
  -- the child presses its start (`startsOnAsking`), and it does not call a child who does nothing.
  ["stave practice"] = { answers = true, seenNotHeard = listening, plays = true, card = "stave", shelf = "practice", startsOnAsking = practiceTool,
                         leavesBy = { verticalButton = "the upright sheet opens in the practice's place: its way "
                                                       .. "back goes home, not to the practice" } },
  ["staff play"] = { answers = true, noRightAfterWrong = inTime, seenNotHeard = listening, sings = true, card = "staff-play", shelf = "practice", startsOnAsking = practiceTool },
  ["song path"] = { answers = true, seenNotHeard = listening, strums = true, card = "song-path", shelf = "practice", startsOnAsking = practiceTool,
                    reasks = "after the chords played once in order, the time trial asks for five chords right in 30 s "
                              .. "and is played again until they are: a child who tries each chord wrong first gets "
                              .. "about two, is asked again, and leaves by the back button" },
  ["numbered score"] = { answers = true, seenNotHeard = listening, sings = true, card = "numbered", shelf = "practice", startsOnAsking = practiceTool },
  ["piano evaluation"] = { noAnswers = pianoTest, card = "multiscore", shelf = "practice", startsOnAsking = practiceTool },
  ["piano waterfall"] = { answers = true, noRightAfterWrong = fiveNotes, seenNotHeard = listening, sings = true, card = "waterfall", shelf = "practice", startsOnAsking = practiceTool },
  ["jazz drum"] = { noAnswers = drumKit, card = "jazzdrum", shelf = "practice", startsOnAsking = practiceTool },
  ["vertical sheet"] = { noAnswers = wholeSheet, card = "sheet", shelf = "practice", startsOnAsking = practiceTool },
  ["song strip"] = { answers = true, noRightAfterWrong = inTime, sings = true, card = "whole-song-strip", shelf = "practice", startsOnAsking = practiceTool },
  ["stave choice"] = { answers = true, card = "choice-staves", shelf = "practice", startsOnAsking = practiceTool },
  ["chord practice"] = { answers = true, seenNotHeard = listening, strums = true, card = "chord-practice", shelf = "practice", startsOnAsking = practiceTool },
  ["fish strum"] = { answers = true, seenNotHeard = listening, strums = true, card = "ukulele-fish", shelf = "practice", startsOnAsking = practiceTool,
                     leavesBy = { SongModeButton = "the song mode opens the song's tab practice in the fish's place: "
                                                   .. "its way back goes home, not to the fish" } },
  -- These start by themselves and end on their clock: the score played through, the strumming's bars counted in and
  -- played, the minute up.
  ["grand staff score"] = { answers = true, seenNotHeard = listening, sings = true, card = "piano-score", shelf = "practice" },
  ["chord rhythm"] = { answers = true, noRightAfterWrong = onTheDownbeat, seenNotHeard = listening, strums = true, card = "chord-rhythm", shelf = "practice" },
  ["chord minute"] = { answers = true, seenNotHeard = listening, strums = true, card = "chord-game", shelf = "practice" },
}

-- The rows in a fixed order (types by number, then the practices by name), kept to the share of this program
-- (PELLOMAR_SCENARIO_PART=k/n) and to the types named in PELLOMAR_SCENARIO_ONLY (comma-separated: "58,82,drum
-- practice"). The shares are balanced by the seconds each row took `child` when last timed (steps/children_times.lua):
-- the longest first, each to the share with the least so far, so that no program of the walk holds up the run.
local times = require "steps.children_times"
-- What a row not timed yet is taken to cost: what the middle row of the child's timed walk took (the figures of each
-- child keep only their own proportions), or a second for a child not timed at all, whose rows then cost alike.
local function untimedCost(timed)
  local seconds = {}
  for _, s in pairs(timed) do seconds[#seconds + 1] = s end
  table.sort(seconds)
  return seconds[(#seconds + 1) // 2] or 1
end

function children.keys(child)
  local keys = {}
  for key in pairs(children.rows) do keys[#keys + 1] = key end
  table.sort(keys, function(a, b)
    if type(a) ~= type(b) then return type(a) == "number" end
    return a < b
  end)
  local only = option("only", "")
  if only ~= "" then
    local wanted = {}
    for word in only:gmatch("[^,]+") do wanted[word] = true end
    local out = {}
    for _, key in ipairs(keys) do if wanted[tostring(key)] then out[#out + 1] = key end end
    expect(#out > 0, "a row for one of " .. only)
    keys = out
  end
  local k, n = screens.part()
  if not k then return keys end
  local timed = times[child] or {}
  local untimed = untimedCost(timed)
  local function cost(key)
    -- The wrong-first child passes over a row whose game does not record its answers.
    if child == "wrongFirst" and not children.rows[key].answers then return 0 end
    return timed[tostring(key)] or untimed
  end
  local place = {}
  for i, key in ipairs(keys) do place[key] = i end
  local longestFirst = {}
  for i, key in ipairs(keys) do longestFirst[i] = key end
  table.sort(longestFirst, function(a, b)
    if cost(a) ~= cost(b) then return cost(a) > cost(b) end
    return place[a] < place[b]
  end)
  local sums, mine = {}, {}
  for i = 1, n do sums[i] = 0 end
  for _, key in ipairs(longestFirst) do
    local least = 1
    for i = 2, n do if sums[i] < sums[least] then least = i end end
    sums[least] = sums[least] + cost(key)
    if least == k then mine[key] = true end
  end
  local out = {}
  for _, key in ipairs(keys) do if mine[key] then out[#out + 1] = key end end
  return out
end

-- ---- What the run did, read from the trace.

-- The results posted so far, on any route a game or a practice posts its result to.
local resultRoutes = { "mini/upload_data/", "students/play_score/", "practice_record", "practice/result", "score/play_result", "score/playresult" }
local function results()
  local n = 0
  for _, route in ipairs(resultRoutes) do n = n + #requests(route) end
  return n
end

local function entriesSince(kind, t0)
  local out = {}
  for _, e in ipairs(trace(kind)) do
    if e.t >= t0 then out[#out + 1] = e end
  end
  return out
end

local function holdsAny(textOf, words)
  for _, w in ipairs(words) do
    if (textOf or ""):find(w, 1, true) then return w end
  end
end

local home = screens.home
local function atHome()
  return __locate(home .. "/Buttons/GrownUpButton")[1] ~= nil and not exists("LoadResourceScene")
end

-- Sight-singing ends on a result panel of its own: its grade, a row of five stars for each of what it judged, and the
-- way on ("往下学" once the take passed).
local sungPanel = "MNModeSingLayer(Clone)"
local unlitStar = "#C5C5C5FF"
-- A challenge ends on its own result card: the mascot cheering or not, a rosette for each game with the stars it
-- earned, and its words.
local challengeCard = "ChallengeResultPanel"
-- The pitch bubbles end on a card of their own: five stars, the share of notes eaten, its words, and the way on to
-- the next game, also after the tries it allows have all failed.
local bubblesCard = "GameOver"
local volcanoPanel = "ResultPanel"
-- A lit star on the games' own end panels.
local litStar = "game_kit/art/star_on"
local playAlongPanel = "Canvas/PianoGameForMusicScore/GameOverPanel"
local chordMinuteCard = "ChordGameScene/DialogPanel/Card/"
-- A homework (a game the home screen opens as one) ends on the homework's card: the mascot cheering with its trophy
-- or cheering the child on, what happened, the points when there are any, and the ways on.
local homeworkCard = "LessonCompleteNewPanel2"
-- The strumming practice ends on its own result panel: the mascot cheering or not, the ring of chords played right,
-- a row for each chord, again and, after a pass, the way on.
local strummedPanel = "ChordRhythmScene/ChordPracticeRhythm(Clone)/PracticeResultPanel"
local cheeringMascot = "kit/art/mascot_cheer"
-- The picture strip played from the practice shelf ends on a result panel of its own: a row of five stars overall,
-- one each for rhythm, pitch and completeness, the points, and the way on (back to the shelf) or play again. It
-- passes nothing and posts nothing: it tells what the run earned.
local stripPanel = "Canvas/MovePicturePlayGamePractice/MovePicturePlayGameLayer/ResultPanel"
-- The bells rung or blown along a score end on the short result of a piano game: three stars, the points, the
-- shares of rhythm and pitch, again and the way on, with the staff the child played reviewed under it.
local rankPanel = "PianoResultRankPanel"
-- The ti-ta ball ends each play on a panel of its own: passed or not, the share of tiles tapped in time, and play
-- again or go on.
local titaGame = "TiTaGamePrefab(Clone)"
local titaPanel = titaGame .. "/ResultPanel/"

-- The host's end card when one shows: its path ("…/GameOverPanel/Card/"), and the path of the panel that holds it
-- with its veil, which the check of what shows beside the card leaves aside. A game may have an end panel of its own
-- by that name (the play-along games do): the game show's card is looked for first. A practice played on its own
-- (the drum and djembe scenes) ends on its result card, the score with its grade; in the game show the same card
-- comes before the host's, which tells the game's verdict.
local function cardShown()
  if visible(endings.card .. "Content") then return endings.card, endings.card:match("^(.*)/Card/$") end
  local strummed = find(strummedPanel)
  if strummed and strummed.visible and visible(strummed.path .. "/buttom/left") then
    return strummed.path .. "/", strummed.path
  end
  local homework = find(homeworkCard)
  if homework and homework.visible and visible(homework.path .. "/Card/NextButton") then
    return homework.path .. "/Card/", homework.path
  end
  local panel = find("GameOverPanel")
  if panel and panel.visible and visible(panel.path .. "/Card/Content") then return panel.path .. "/Card/", panel.path end
  -- The score-practice waterfall shows the same card under a name of its own.
  for _, name in ipairs({ "NewResultRankPanel", "ResultRankPanel" }) do
    local result = find(name)
    if result and result.visible and not exists("GameShowScene") and visible(result.path .. "/Card/AgainButton") then
      return result.path .. "/Card/", result.path
    end
  end
  local sung = find(sungPanel)
  if sung and visible(sung.path .. "/resultPanel/topPanel/letter/levelText") then
    -- The stave the child sang stays on the result panel, under the card, each note marked.
    return sung.path .. "/resultPanel/topPanel/", sung.path .. "/resultPanel"
  end
  local challenge = find(challengeCard)
  if challenge and visible(challenge.path .. "/Card/BackButton") then return challenge.path .. "/Card/", challenge.path end
  -- The volcano notes, played from the home screen, end on a panel of their own first: passed or not, the points,
  -- the notes met and missed, and the way on to the host's card.
  local volcano = find(volcanoPanel)
  if volcano and volcano.visible and visible(volcano.path .. "/ResultScorePanel") then
    return volcano.path .. "/", volcano.path
  end
  -- The grand-staff score played on its own ends on a panel of its own: four rows of five stars and the total.
  local playAlong = find(playAlongPanel)
  if playAlong and playAlong.visible and visible(playAlong.path .. "/ScoreCard/TotalScore") then
    return playAlong.path .. "/", playAlong.path
  end
  if visible(stripPanel .. "/Next") then return stripPanel .. "/", stripPanel end
  local tita = find(titaGame)
  if tita and visible(tita.path .. "/ResultPanel/Content/Middle/CorrectRateTxt") then
    return tita.path .. "/ResultPanel/", tita.path .. "/ResultPanel"
  end
  local rank = find(rankPanel)
  if rank and rank.visible and visible(rank.path .. "/Card/Next") then return rank.path .. "/Card/", rank.path end
  -- The one-minute chords end on the time-up dialog, with the count of chords played right.
  if visible(chordMinuteCard .. "RightButton") then return chordMinuteCard, chordMinuteCard:gsub("/Card/$", "") end
  local over = find(bubblesCard)
  -- Between tries the same card shows while the game starts over by itself: only the card with the way on ends it.
  if over and over.visible and visible(over.path .. "/Next") and exists(over.path .. "/Stars/Star5") then
    return over.path .. "/", over.path
  end
end

-- What a card shows, as the host's card tells it: the practices' result card has no stars; a take it passes offers
-- the way on, and its words are its title and the pass rule's tip.
local function readCard(card)
  if card:find(stripPanel, 1, true) then
    -- Its stars, read as the host's three: the overall row's lit stars of five.
    local lit = 0
    for i = 1, 5 do
      local star = find(card .. "Stars/star" .. i)
      if star and star.sprite == litStar then lit = lit + 1 end
    end
    return { won = false, finished = true, stars = math.floor(3 * lit / 5 + 0.5), score = text(card .. "Score"),
             words = "" }
  end
  if card:find("/" .. rankPanel .. "/", 1, true) then
    -- It passes nothing: it tells what the run earned.
    local lit = 0
    for i = 1, 3 do
      local star = find(card .. "Stars/Star" .. i)
      if star and star.sprite == litStar then lit = lit + 1 end
    end
    local score = text(card .. "Score")
    return { won = false, finished = true, stars = lit, score = score and score:match("%d+"), words = "" }
  end
  if card:find(sungPanel, 1, true) then
    -- Its stars, read as the host's three: the share of all its rows' stars that are lit.
    local lit, all = 0, 0
    for row = 1, 4 do
      local path = card .. "starContent/StarNode" .. row
      if visible(path) then
        for i = 1, 5 do
          local star = find(path .. "/star" .. i)
          all = all + 1
          -- A lit star is drawn over the unlit one; until the card sets the stars it is not drawn at all.
          if star and star.color ~= unlitStar and star.color:sub(-2) ~= "00" then lit = lit + 1 end
        end
      end
    end
    local onward = card .. "Buttons/GoNextButton"
    return {
      won = visible(onward) and text(onward .. "/label") == "往下学",
      stars = all > 0 and math.floor(3 * lit / all + 0.5) or 0,
      score = nil,
      words = (text(card .. "letter/levelText") or "") .. " " .. (text(card .. "descText") or ""),
    }
  end
  if card:find(challengeCard, 1, true) then
    -- Its stars, read as one card's: the stars of its games' rosettes, on average.
    local stars, games = 0, 0
    -- A long challenge shows its rosettes smaller, in two rows.
    local rosettes = visible(card .. "ManyGames") and "ManyGames/Game" or "Games/Game"
    for g = 1, 9 do
      local rosette = card .. rosettes .. g
      if not visible(rosette) then break end
      games = games + 1
      for i = 1, 3 do
        if visible(rosette .. "/Star" .. i .. "/On") then stars = stars + 1 end
      end
    end
    return {
      won = visible(card .. "Cheer") and not visible(card .. "Try"),
      stars = games > 0 and math.floor(stars / games + 0.5) or 0,
      score = nil,
      words = text(card .. "Content") or "",
    }
  end
  if card:find(titaPanel, 1, true) then
    -- It has no stars: its share is its number, and only a passed play's title cheers.
    return { won = visible(card .. "Content/Top/PassTitle"), stars = 0,
             score = text(card .. "Content/Middle/CorrectRateTxt"), words = "" }
  end
  if card:find("/" .. volcanoPanel .. "/", 1, true) then
    return {
      won = visible(card .. "BGs/PassBG"),
      stars = 0,
      score = text(card .. "Score/PassText"),
      words = text(card .. "TitleText") or "",
    }
  end
  if card:find("/" .. bubblesCard .. "/", 1, true) then
    local lit = 0
    for i = 1, 5 do
      local star = find(card .. "Stars/Star" .. i)
      if star and star.sprite == litStar then lit = lit + 1 end
    end
    local words = text(card .. "EndText") or ""
    return {
      -- The way on shows on every card that ends the game; only the words tell a pass.
      won = holdsAny(words, praise) ~= nil,
      stars = math.floor(3 * lit / 5 + 0.5),
      score = text(card .. "EndScore"),
      words = words,
    }
  end
  if card:find(playAlongPanel, 1, true) then
    -- Its stars, read as the host's three: the total row's lit stars of five. It offers the way on to every run
    -- and passes none: it tells what the run earned.
    local lit = 0
    for i = 1, 5 do
      local star = find(card .. "StarPanel/Total/star" .. i)
      if star and (star.sprite or ""):find("_on", 1, true) then lit = lit + 1 end
    end
    return { won = false, finished = true, stars = math.floor(3 * lit / 5 + 0.5),
             score = text(card .. "ScoreCard/TotalScore"), words = "" }
  end
  if card:find(strummedPanel, 1, true) then
    local face = find(card .. "center/result")
    local percent = find(card .. "center/normalResult/circleBg/percent")
    return {
      won = face ~= nil and face.sprite == cheeringMascot,
      stars = 0,
      score = percent and percent.text and percent.text:match("%d+") or nil,
      words = "",
    }
  end
  if card:find("/" .. homeworkCard .. "/", 1, true) then
    local face, count, words = find(card .. "Face"), find(card .. "Points/Count"), find(card .. "Words")
    return {
      won = face ~= nil and face.sprite == cheeringMascot,
      stars = 0,
      score = count and count.visible and count.text or nil,
      words = (text(card .. "Message") or "") .. (words and words.visible and (" " .. words.text) or ""),
    }
  end
  if card == chordMinuteCard then
    return { won = false, finished = true, stars = 0, score = nil,
             words = (text(card .. "Title") or "") .. " " .. (text(card .. "Content") or "") }
  end
  if not card:find("ResultRankPanel/Card/", 1, true) then return endings.readAt(card) end
  -- Its score is a row of digit tiles, copies of one tile that share a name: read as drawn, from the left.
  local tiles = {}
  local within = card .. "Score/Digits/"
  for _, t in ipairs(measured().texts) do
    if t.path:sub(1, #within) == within then tiles[#tiles + 1] = t end
  end
  table.sort(tiles, function(a, b) return a.shown[1] < b.shown[1] end)
  local digits = {}
  for _, t in ipairs(tiles) do digits[#digits + 1] = t.text end
  -- A scored practice's card offers every take the way to share it ("晒一晒"), which passes nothing; its title
  -- cheers or not.
  local onward = card .. "NextButton"
  local shares = visible(onward) and exists(onward .. "/label") and text(onward .. "/label") == "晒一晒"
  return {
    won = visible(onward) and not shares,
    finished = shares,
    stars = 0,
    score = #digits > 0 and table.concat(digits) or nil,
    words = (text(card .. "Title") or "") .. " " .. (visible(card .. "Tips/Tip") and text(card .. "Tips/Tip") or ""),
  }
end

local function ended(start)
  return results() > start.results or cardShown() ~= nil or atHome()
end

-- ---- The children.

-- A play/pause switch named for its pause that shows its play picture is, for now, the start of a score that waits
-- for the child (a practice on the shelf), not a way to stop one.
local function showsItsPlay(t)
  local play = find(t.path .. "/Play")
  local pause = find(t.path .. "/Pause")
  return play ~= nil and play.visible and not (pause and pause.visible)
end

-- The row being played: some name a button that leaves its game for another under a name that does not say so.
local currentRow = {}

local function isWayOut(t)
  local name = t.name:lower()
  local leavesBy = currentRow.row and currentRow.row.leavesBy
  return looksLikeBack(t) or name:find("home", 1, true) ~= nil or (leavesBy and leavesBy[t.name] ~= nil)
      or (name:find("pause", 1, true) ~= nil and not showsItsPlay(t))
      or t.path:find("PlayCtrl", 1, true) ~= nil or t.path:find(home, 1, true) ~= nil
end

-- Whether a picture is drawn as part of a way out or the pause (its face, its icon).
local function partOfWayOut(path)
  for part in path:gmatch("[^/]+") do
    if isWayOut({ name = part, path = path }) then return true end
  end
  return false
end

-- What the child may touch in the game: everything but its ways out and its pause.
local function playThings()
  local out = {}
  for _, t in ipairs(__touchables()) do
    if not isWayOut(t) then out[#out + 1] = t end
  end
  return out
end

-- Whether a point of the play area lies clear of every way out and pause on the screen now: a back button reaches
-- into the play area's top corner, and a finger put down at random there would leave the game half played.
local fingerMargin = 12
local function clearOfWaysOut(x, y)
  for _, t in ipairs(__touchables()) do
    local shape = isWayOut(t) and find(t.path)
    local r = shape and shape.rect
    if r and x >= r[1] - fingerMargin and x <= r[1] + r[3] + fingerMargin and y >= r[2] - fingerMargin
        and y <= r[2] + r[4] + fingerMargin then
      return false
    end
  end
  return true
end

-- What the children draw (where a finger lands, how long it waits, which note it sings) comes from a stream of their
-- own, one a run and row, apart from the app's random source that each game is started again from (`reseed`): a
-- child never knows what the game drew. It starts from the run's seed unless PELLOMAR_SCENARIO_CHILDSEED names
-- another, so that other hands can play the same games, laid out as before.
local function childSeed()
  return math.floor(option("childSeed", seed()))
end

local function seeded(key)
  local state = childSeed() % 2147483647
  for c in tostring(key):gmatch(".") do state = (state * 31 + c:byte()) % 2147483647 end
  if state <= 0 then state = 1 end
  return function(n)
    state = (state * 48271) % 2147483647
    return state % n
  end
end

-- A game that stands still, nothing on its screen changing and no sound, for this long waits for the child: with no
-- clock of its own moving, nothing will end it.
local stillFor = 120
local lookedEvery = 5

-- What the screen shows now, in one text: every text and every picture's look.
local function seenNow()
  local screen = measured()
  local parts = {}
  for _, t in ipairs(screen.texts) do parts[#parts + 1] = t.path .. "=" .. tostring(t.text) end
  for _, p in ipairs(screen.pictures) do parts[#parts + 1] = p.path .. "=" .. tostring(p.look) end
  return table.concat(parts, "\n")
end

-- Long enough for a game with no clock to show that it waits: its prompts come round, and nothing praises.
local waitsWatched = 120
-- A game that waits for the child with no clock says again what it asks at least this often (as the bells call
-- every 8 s and the band asks every 12 s); the idle child looks every `lookedEvery` seconds, so the figure has room.
local callsAgainWithin = 30

local function idle(start)
  local watched = start.row.endless and 60 or (start.row.waits or start.row.startsOnAsking) and waitsWatched or patience
  local deadline = now() + math.min(patience, watched)
  local seen, sounds, stillSince = nil, -1, now()
  -- How long the game went without a sound while it waited, for a game with no clock: it calls the child again.
  local heardAt = now()
  start.longestQuiet = 0
  while not ended(start) and now() < deadline do
    wait(lookedEvery)
    local nowSeen, nowSounds = seenNow(), #trace("sound")
    if nowSounds ~= sounds or soundsPlaying() > start.homeSounds then heardAt = now() end
    start.longestQuiet = math.max(start.longestQuiet, now() - heardAt)
    if nowSeen ~= seen or nowSounds ~= sounds then
      seen, sounds, stillSince = nowSeen, nowSounds, now()
    elseif now() - stillSince >= stillFor then
      log(("STILL    %s: nothing moved or sounded for %d s"):format(tostring(start.key), stillFor))
      return
    end
  end
end

local noteNames = { "C", "D", "E", "F", "G", "A", "B" }
local function randomNote(roll)
  return noteNames[roll(7) + 1] .. (3 + roll(3))
end

local function judgedSince(t0)
  local right, wrong = 0, 0
  for _, e in ipairs(entriesSince("answer", t0)) do
    if e.name == "right" then right = right + 1 else wrong = wrong + 1 end
  end
  return right, wrong
end

-- The places a thing may be dropped on: the other things; every picture shown that is not the ground of half the
-- screen or more, nor part of a way out (a slot, a pillar, a line of the staff, the score a bar line goes into), and points along a picture much
-- wider than the thing, as a child tries a bar line here and there along a line of music; and a grid over the screen
-- for what draws nothing of its own (a basket, a train). Places closer together than a finger's width are one.
local fingerWidth = 40
local alongEvery = 70
-- What a child sees in turn: from the top of the screen down, each row from the left (a row is a finger's width).
local function inReadingOrder(list)
  table.sort(list, function(a, b)
    local ra, rb = math.floor(-a.y / fingerWidth), math.floor(-b.y / fingerWidth)
    if ra ~= rb then return ra < rb end
    if a.x ~= b.x then return a.x < b.x end
    return a.path < b.path
  end)
  return list
end

local function placesFor(things)
  local places = {}
  local function add(path, x, y, look)
    for _, p in ipairs(places) do
      if math.abs(p.x - x) < fingerWidth and math.abs(p.y - y) < fingerWidth then
        if look then p.looks[look] = true end
        return
      end
    end
    places[#places + 1] = { path = path, x = x, y = y, looks = look and { [look] = true } or {} }
  end
  for _, b in ipairs(things) do add(b.path, b.x, b.y) end
  local size = screenSize()
  local pictures = {}
  for _, p in ipairs(measured().pictures) do
    local x, y, w, h = p.shown[1], p.shown[2], p.shown[3], p.shown[4]
    if w * h < size[1] * size[2] / 2 and not partOfWayOut(p.path) then
      pictures[#pictures + 1] = { path = p.path, x = x + w / 2, y = y + h / 2, shown = p.shown, look = p.look }
    end
  end
  for _, p in ipairs(inReadingOrder(pictures)) do
    local x, y, w, h = p.shown[1], p.shown[2], p.shown[3], p.shown[4]
    do
      add(p.path, x + w / 2, y + h / 2, p.look)
      if w >= 4 * alongEvery then
        for along = alongEvery / 2, w, alongEvery do
          add(("%s at %d"):format(p.path, along), x + along, y + h / 2, p.look)
        end
      end
    end
  end
  for row = 1, 3 do
    for column = 1, 4 do
      local x, y = size[1] * (2 * column - 1) // 8, size[2] * (2 * row - 1) // 6
      add(("(%d, %d)"):format(x, y), x, y)
    end
  end
  return places
end

-- What the wrong-first child sings (or plays) in a listening game, one note a try: the octave of a child's voice
-- first, then the one below it, where the left hand of a piano piece plays.
local singRound = { "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "C3", "D3", "E3", "F3", "G3", "A3", "B3" }
-- What it strums in a game that listens for chords, one chord a try, as a child who plays the ukulele and the
-- guitar knows them: C, F, G, Am, D and G again on the ukulele, then C, F, G, Am, D and Em on the guitar, each
-- string as it sounds on that instrument (a guitar's chord is listened for on the guitar's own strings).
local strumRound = { "G4 C4 E4 C5", "A4 C4 F4 A4", "G4 D4 G4 B4", "A4 C4 E4 A4", "A4 D4 F#4 A4", "B4 D4 G4 B4",
                     "C3 E3 G3 C4 E4", "F2 C3 F3 A3 C4 F4", "G2 B2 D3 G3 B3 G4", "A2 E3 A3 C4 E4",
                     "D3 A3 D4 F#4", "E2 B2 E3 G3 B3 E4" }
local function answersAloud(row) return row.sings or row.plays or row.strums or row.strikes end
-- How long a game has to judge what the child sang, strummed or struck, and how many tries it may judge none before
-- the child takes it that the game waits for a touch.
local judgedAloudWithin = 1
local unjudgedAloud = 2
-- How the child answers through the microphone, by what the row says the game listens for: a note or a chord held
-- `seconds` (a try's length unless told), given while the child goes on (`along`) or waited out.
local function answerAloud(row, try, seconds, along)
  if tellsActs and answersAloud(row) then log(("ACT %.1f aloud %d%s"):format(now(), try, along and " along" or "")) end
  if row.sings or row.plays then
    local note = singRound[try % #singRound + 1] .. ":" .. (seconds or 1)
    if row.plays then
      if along then playing(note) else play(note) end
    elseif along then singing(note) else sing(note) end
  elseif row.strums then
    local chord = strumRound[try % #strumRound + 1]
    if along then strumming(chord, seconds or 1.5) else strum(chord, seconds or 1.5) end
  elseif row.strikes then playing(strokes.stroke)
  else return false end
  return true
end

-- A game that judges beats on a clock of its own (a score played through, the notes falling) judges several while
-- the child gave one try: the child then sings (strums, strikes) along with it, a note each beat at the pace it sees
-- the beats judged, as a child sings along with a song it hears, without waiting for a quiet moment between. Its
-- round goes on as before: the next note after a beat judged wrong, the lowest again after one judged right; two of
-- its beats with nothing judged, and the song has stopped.
local alongAfter = 3
local alongShortest, alongLongest = 0.3, 2.5
local alongHeld = 0.8
local alongReads = 8
-- The spacing of the beats judged lately: the middle one of the last few gaps between answers (beats judged in one
-- moment, as a chord's notes, are one).
local function beatJudged(since)
  local times = {}
  for _, e in ipairs(entriesSince("answer", since)) do times[#times + 1] = e.t end
  local gaps = {}
  for i = math.max(2, #times - alongReads + 1), #times do
    if times[i] - times[i - 1] > 0.05 then gaps[#gaps + 1] = times[i] - times[i - 1] end
  end
  if #gaps == 0 then return nil end
  table.sort(gaps)
  return math.max(alongShortest, math.min(alongLongest, gaps[(#gaps + 1) // 2]))
end

local function singAlong(start, deadline, sung, since)
  local beat, quiet = beatJudged(since), 0
  if beat then log(("ALONG    %s: a beat every %.2f s"):format(tostring(start.key), beat)) end
  while beat and not ended(start) and now() < deadline and quiet < unjudgedAloud do
    local from = now()
    answerAloud(start.row, sung, beat * alongHeld, true)
    wait(beat)
    local right, wrong = judgedSince(from)
    if right > 0 then sung = 0 elseif wrong > 0 then sung = sung + 1 end
    quiet = right + wrong > 0 and 0 or quiet + 1
    beat = beatJudged(since) or beat
  end
  return sung
end

-- Swipes across the middle of the play area, each way, for a game that is played by swiping anywhere (a card
-- swiped aside) and has nothing of its own to touch.
local function swipes()
  local size = screenSize()
  local cx, cy = size[1] // 2, size[2] // 2
  local across, down = size[1] // 4, size[2] // 4
  return {
    { cx + across, cy, cx - across, cy }, { cx - across, cy, cx + across, cy },
    { cx, cy + down, cx, cy - down }, { cx, cy - down, cx, cy + down },
  }
end

-- Rounds, each try once the game has fallen quiet: a tap on every thing in turn; a swipe each way across the
-- screen; then every thing dragged onto the places it has not been dropped on yet, a few a round, until it stays
-- where it was let go (a line on its place, a figure on a pillar: it is left there and the next thing is tried, so
-- that a board that judges only once every piece is placed gets them all); and so on. A wrong answer sends the child
-- on to the next try; a right one means the question is done, and it starts again from the first thing of what is
-- now on the screen. Whatever was judged, what was left lying is tried afresh: the game may have put it back. A
-- thing that is not ready for an answer yet (the game still shows the question) is tried again in the next round.
-- A thing whose drop the game judged wrong is the one the question asks to place: the child tries it again at once on
-- the next place, as a child does with the bird that flew back, until a drop of it is judged right or not at all.
local stayedWithin = 40
-- Drops in one round, shared among the things: the taps come round again soon on a screen of many things.
local dropsARound = 12
local lookAtPlaced = 3
local lookAgainAfter = 1.5
-- How long it waits for the answers it knows to come back from under a cover before it touches anything else.
local answersBackWithin = 15
-- Whether the child's last tap (at `since`) took it off the game's own screen: to another screen laid over it (a
-- tuner, its help), to a panel laid over the game (the Bluetooth link of a smart instrument, and its light editor),
-- or to the parent gate. Gives what stands open over the game when that is the door (a panel, or its close).
local function sideDoorOpened(sceneBefore, since, closesBefore)
  if exists("ParentGatePanel") then return true end
  -- A tap the game judged was an answer, whatever the game shows after it (its own dialog between rounds).
  local right, wrong = judgedSince(since)
  if right + wrong > 0 then return false end
  for _, e in ipairs(entriesSince("panel", since)) do
    if e.name ~= "ToastPanel" and exists(e.name) then return true, e.name end
  end
  local scene = __scene()
  if scene ~= nil and scene ~= sceneBefore then return true end
  -- Something laid over the game with a close of its own (a chord's picture popped up from the score).
  for _, t in ipairs(__touchables()) do
    if screens.isClose(t) and not closesBefore[t.path] then return true, t.path end
  end
  return false
end

-- Back from a side door to the game's screen by the ways back the child sees (the gate's own among them, a panel's
-- close first), each looked for a while as the screen opens.
local function comeBack(sceneBefore, panel)
  for try = 1, 4 do
    -- A screen reached through the loading screen is waited for first.
    local loaded = now() + 20
    while exists("LoadResourceScene") and __scene() == "LoadResourceScene" and now() < loaded do wait(0.5) end
    if __scene() == sceneBefore and not exists("ParentGatePanel") and not (panel and visible(panel)) then return end
    local back
    local by = now() + 5
    repeat
      back = screens.backButton(try)
      if not back then wait(0.5) end
    until back or now() >= by
    if not back then return end
    __tap(back.x, back.y)
    wait(1.5)
  end
end

-- How long the child waits for the game to fall quiet before it answers.
local quietWithin = 6
local function wrongFirst(start)
  local deadline = now() + (start.row.reasks and waitsWatched or patience)
  local tapped, dropped, stayed = {}, {}, {}
  local phase, swiped, draggedThisRound, lookedAtPlaced, lookedAgain = "tap", 0, false, false, false
  local tappedTwice = false
  local sung = 0
  local aloudOnly, unjudged = false, 0
  local seen, homes, movedSince = {}, {}, false
  local tryAgain
  local touched, touchedAt, taps = {}, {}, 0
  local playsOn = false
  -- The places where a thing it dropped stayed, in this run: it tries those first, as a child who has seen a figure
  -- stand on a pillar tries the pillars before the sky.
  local tookAThing, lastTook, holder = {}, {}, {}
  -- The pictures where a drop was judged, right or wrong: the things go there next, as a child who has seen a card
  -- bounce off the train tries the next card on the train.
  local judgedOn = {}
  -- What the game has judged in this run: a tap, a drop, a swipe.
  local judgedBy = {}
  local function nameOf(path) return path:match("[^/]+$") end
  local function pictureOf(path) return (path:gsub(" at %d+$", "")) end
  -- The rest of the places come from `offset` on, so that the things of one round try different places, as
  -- several hands would.
  local function likelyFirst(places, thing, offset)
    local likely, judged, rest, out = {}, {}, {}, {}
    for _, b in ipairs(places) do
      if tookAThing[b.path] then likely[#likely + 1] = b
      elseif judgedOn[pictureOf(b.path)] then judged[#judged + 1] = b end
    end
    -- From the place after the one the thing lay on last, so that a board laid out again is laid out otherwise.
    local from = 0
    for i, b in ipairs(likely) do if b.path == lastTook[nameOf(thing)] then from = i end end
    for i = 1, #likely do out[#out + 1] = likely[(from + i - 1) % #likely + 1] end
    for _, b in ipairs(judged) do out[#out + 1] = b end
    for _, b in ipairs(places) do
      if not tookAThing[b.path] and not judgedOn[pictureOf(b.path)] then rest[#rest + 1] = b end
    end
    for i = 1, #rest do out[#out + 1] = rest[(offset + i - 1) % #rest + 1] end
    return out
  end
  local function atHome(t)
    for _, h in ipairs(homes) do
      if math.abs(t.x - h.x) <= stayedWithin and math.abs(t.y - h.y) <= stayedWithin then return true end
    end
    return false
  end
  -- The things whose own tap the game has judged in this run (the answers on offer: a bell, a key), the ones of them
  -- it tapped again once as the game had not judged a tap yet, and the pairs of them it presses together once none
  -- alone was right in this question, as a child tries two bells at once for a chord.
  local sideDoors = {}
  local answering, tappedEarly, together, togetherTried, wrongThisQuestion = {}, {}, {}, false, false
  local waitedForAnswers = false
  local function startAgain()
    tapped, dropped, stayed, phase, swiped, seen, homes, tryAgain, tappedTwice = {}, {}, {}, "tap", 0, {}, {}, nil, false
    tappedEarly, together, togetherTried = {}, {}, false
  end
  while not ended(start) and now() < deadline do
    -- A child lets the game finish saying its question (or showing its answer) before it answers; a game that
    -- never fell quiet while it waited plays its music on, and the child plays with it from then on.
    if not playsOn then
      local quietBy = now() + quietWithin
      waitUntil(function() return soundsPlaying() <= start.homeSounds or now() >= quietBy end, 10, "a quiet moment")
      playsOn = soundsPlaying() > start.homeSounds
    end
    -- The run may have ended while the child waited: what is on the screen now is the end card, and its buttons
    -- start another run.
    if ended(start) then break end
    local things = {}
    for _, t in ipairs(inReadingOrder(playThings())) do
      if not sideDoors[t.path] then things[#things + 1] = t end
    end
    -- Where things lie as the game lays them out: what the game shows anew, not what the child just moved.
    if not movedSince then
      for _, t in ipairs(things) do
        if not seen[t.path] then homes[#homes + 1] = { x = t.x, y = t.y } end
      end
    end
    for _, t in ipairs(things) do seen[t.path] = true end
    movedSince = false
    local lying = {}
    for _, t in ipairs(things) do if stayed[t.path] then lying[t.path] = true end end
    stayed = lying
    local before = now()
    local sceneBefore = __scene()
    local closesBefore = {}
    for _, t in ipairs(__touchables()) do if screens.isClose(t) then closesBefore[t.path] = true end end
    local acted, drop, tappedNow, swipedNow = false, nil, nil, false
    if aloudOnly then
      answerAloud(start.row, sung)
      sung = sung + 1
      wait(judgedAloudWithin)
    end
    if phase == "tap" and not aloudOnly then
      -- What it has touched least in this run first: shown the same choice again (once more, or go on), it takes
      -- the one it did not take the time before. Among things touched as often, the one touched last comes first,
      -- so that a round of taps goes the other way round from the one before: options that stay chosen as they
      -- are tapped, sent together, end on the other one. Where several things answer taps (bells, keys), those
      -- come first, and the rest (a switch, a button that plays the question again) only when none of them was
      -- right; while all of them are covered (the next question is being played), it waits for them a while.
      local offered, shown = 0, 0
      for _, t in ipairs(things) do if answering[t.path] then offered = offered + 1 end end
      for path in pairs(answering) do
        local f = find(path)
        if f and f.visible then shown = shown + 1 end
      end
      if offered == 0 and shown >= 2 and not waitedForAnswers then
        waitedForAnswers = true
        local by = now() + answersBackWithin
        local function back()
          for _, t in ipairs(playThings()) do if answering[t.path] then return true end end
          return ended(start)
        end
        while now() < by and not back() do wait(0.5) end
        goto again
      end
      if offered > 0 then waitedForAnswers = false end
      local function rank(t) return (offered >= 2 and not answering[t.path]) and 1 or 0 end
      local pick
      for _, t in ipairs(things) do
        local n, m = touched[t.path] or 0, pick and (touched[pick.path] or 0)
        local r, q = rank(t), pick and rank(pick)
        if not tapped[t.path] and (not pick or r < q or (r == q and (n < m
                                   or (n == m and (touchedAt[t.path] or 0) > (touchedAt[pick.path] or 0))))) then
          pick = t
        end
      end
      if pick then
        taps = taps + 1
        tapped[pick.path], touched[pick.path], touchedAt[pick.path] = true, (touched[pick.path] or 0) + 1, taps
        __tap(pick.x, pick.y)
        if tellsActs then log(("ACT %.1f tap %s"):format(now(), pick.path)) end
        acted, tappedNow = true, pick.path
      end
      -- Before it goes on, the child looks once more: what it touched may have brought something new (a button
      -- that shows once a figure has finished singing).
      if not acted and not lookedAgain then
        lookedAgain = true
        wait(lookAgainAfter)
        goto again
      end
      -- While something it set going still sounds, it taps each thing once more, as a lever that set a reel
      -- turning is pulled again to stop it.
      if not acted and not tappedTwice and soundsPlaying() > start.homeSounds then
        tappedTwice, tapped, lookedAgain = true, {}, false
        goto again
      end
      if not acted then
        phase, tapped, lookedAgain, tappedTwice = "swipe", {}, false, false
        -- Every answer it tapped alone was judged wrong: the answer may be two of them at once.
        local offered = {}
        for _, t in ipairs(things) do if answering[t.path] then offered[#offered + 1] = t.path end end
        if #offered >= 2 and not togetherTried and wrongThisQuestion then
          phase, togetherTried, together = "together", true, {}
          for i = 1, #offered do
            for j = i + 1, #offered do together[#together + 1] = { offered[i], offered[j] } end
          end
        end
      end
    end
    if phase == "together" and not acted and not aloudOnly then
      local at = {}
      for _, t in ipairs(things) do at[t.path] = t end
      while #together > 0 and not acted do
        local a, b = at[together[1][1]], at[together[1][2]]
        table.remove(together, 1)
        if a and b then
          __press({ { a.x, a.y }, { b.x, b.y } }, 0.1)
          if tellsActs then log(("ACT %.1f together %s + %s"):format(now(), a.path, b.path)) end
          acted = true
        end
      end
      if not acted then phase = "swipe" end
    end
    if phase == "swipe" and not acted and not aloudOnly then
      local all = swipes()
      -- A swipe would sweep up what lies where it was let go; once taps or drops are what the game judges, and never
      -- a swipe, it swipes no more.
      local judgesOther = (judgedBy.tap or judgedBy.drop) and not judgedBy.swipe
      if swiped < #all and next(stayed) == nil and not judgesOther then
        swiped = swiped + 1
        local s = all[swiped]
        __drag(s[1], s[2], s[3], s[4], 0.3)
        if tellsActs then log(("ACT %.1f swipe %d"):format(now(), swiped)) end
        acted, swipedNow = true, true
      else
        phase, swiped = "drag", 0
      end
    end
    if phase == "drag" and not acted and not aloudOnly then
      -- What lies where it was let go is left there: no other thing is dropped onto it, nor onto the place that
      -- took it while it lies there.
      local places = {}
      for _, b in ipairs(placesFor(things)) do
        local onLying = holder[b.path] ~= nil and stayed[holder[b.path]] ~= nil
        for path in pairs(stayed) do
          if b.path:find(path, 1, true) == 1 then onLying = true; break end
        end
        if not onLying then places[#places + 1] = b end
      end
      if tellsActs then
        local names = {}
        for _, b in ipairs(places) do names[#names + 1] = ("%s@%.0f,%.0f"):format(b.path:match("[^/]*/?[^/]+$"), b.x, b.y) end
        log("ACT places " .. table.concat(names, " | "))
      end
      local inTurn = things
      for _, t in ipairs(things) do
        if t.path == tryAgain then
          inTurn = { t }
          for _, o in ipairs(things) do
            if o ~= t then inTurn[#inTurn + 1] = o end
          end
        end
      end
      local aRound = math.max(1, dropsARound // math.max(1, #things))
      for k, a in ipairs(inTurn) do
        local done = dropped[a.path] or { round = 0 }
        dropped[a.path] = done
        local limit = a.path == tryAgain and math.huge or aRound
        if done.round < limit and not stayed[a.path] then
          for _, b in ipairs(likelyFirst(places, a.path, (k - 1) * aRound)) do
            local own = b.path:find(a.path, 1, true) == 1
                or (math.abs(a.x - b.x) < fingerWidth and math.abs(a.y - b.y) < fingerWidth)
            if not own and not done[b.path] then
              done[b.path], done.round = true, done.round + 1
              __drag(a.x, a.y, b.x, b.y, 0.4)
              if tellsActs then log(("ACT %.1f drag %s -> %s"):format(now(), a.path, b.path)) end
              acted, drop = true, { before = things, x = b.x, y = b.y, path = a.path, place = b.path }
              draggedThisRound, movedSince = true, true
              break
            end
          end
          if acted then break end
          -- Tried on every place: the next round tries them all afresh, as what lies about has changed since.
          dropped[a.path] = { round = math.huge }
          if a.path == tryAgain then tryAgain = nil end
        end
      end
      if not acted then
        -- The round is over: taps again, and the next drops after them. When everything lay placed all round, the
        -- child looks a while for what the game shows for it (a button that asks for judging); when it lay so for
        -- a second round without being judged, it is taken up again.
        if draggedThisRound then
          lookedAtPlaced = false
          wait(0.5)
        elseif not lookedAtPlaced then
          lookedAtPlaced = true
          wait(lookAtPlaced)
        else
          lookedAtPlaced, stayed = false, {}
        end
        phase, draggedThisRound = "tap", false
        for _, done in pairs(dropped) do done.round = 0 end
      end
    end
    if acted then wait(1.2) end
    -- A button that took the child to another screen (a tuner's shortcut, its help), to a panel laid over the game
    -- or to the parent gate is a side door: the question is not there. The child comes back by that screen's way back, as it went, and does not
    -- take that door again.
    local door, panel = false, nil
    if tappedNow and not ended(start) then door, panel = sideDoorOpened(sceneBefore, before, closesBefore) end
    if door then
      sideDoors[tappedNow] = true
      comeBack(sceneBefore, panel)
      log(("SIDEDOOR %s: %s%s, back on %s"):format(tostring(start.key), tappedNow,
                                                   panel and (" (" .. panel .. ")") or "", tostring(__scene())))
      goto again
    end
    -- The notes in turn, low to high (the chords in turn): the one asked for comes after the others.
    if not aloudOnly and not ended(start) and answerAloud(start.row, sung) then sung = sung + 1 end
    if drop then
      -- What was moved and lies somewhere no thing lay when the question came (a line taken in by its place, a
      -- figure on a pillar, not one pushed back home) lies there until something is judged.
      local was = {}
      for _, t in ipairs(drop.before) do was[t.path] = t end
      -- The thing it dropped keeps its name where the game takes it in (a figure onto a pillar's anchor).
      local name = nameOf(drop.path)
      for _, t in ipairs(playThings()) do
        local w = was[t.path]
        local moved = not w or math.abs(t.x - w.x) > stayedWithin or math.abs(t.y - w.y) > stayedWithin
        if moved and not atHome(t) then
          stayed[t.path] = true
          if t.path == drop.path or nameOf(t.path) == name then
            tookAThing[drop.place], lastTook[name], holder[drop.place] = true, drop.place, t.path
          end
        end
      end
    end
    local right, wrong = judgedSince(before)
    if drop then
      tryAgain = (right == 0 and wrong > 0) and drop.path or nil
      if right + wrong > 0 then judgedOn[pictureOf(drop.place)] = true end
    end
    -- A board sent and judged wrong is laid out again: the places that took a thing are worth a try once more.
    if wrong > 0 and not drop then
      for _, done in pairs(dropped) do
        for path in pairs(tookAThing) do done[path] = nil end
      end
    end
    if right + wrong > 0 then
      if tappedNow then judgedBy.tap = true end
      if drop then judgedBy.drop = true end
      if swipedNow then judgedBy.swipe = true end
    end
    if tappedNow and right + wrong > 0 then answering[tappedNow] = true end
    -- An answer tapped before the game took answers (it still showed the question) is tried once more.
    if tappedNow and right + wrong == 0 and answering[tappedNow] and not tappedEarly[tappedNow] then
      tapped[tappedNow], tappedEarly[tappedNow] = nil, true
    end
    if wrong > 0 then wrongThisQuestion = true end
    if right > 0 then wrongThisQuestion = false end
    if right > 0 then startAgain() elseif wrong > 0 then stayed = {} end
    if right > 0 then sung = 0 end
    if answersAloud(start.row) then
      if right + wrong >= alongAfter and not ended(start) then
        sung = singAlong(start, deadline, sung, before)
        aloudOnly, unjudged = false, 0
      elseif right + wrong > 0 then
        aloudOnly, unjudged = true, 0
      elseif aloudOnly then
        unjudged = unjudged + 1
        if unjudged >= unjudgedAloud then aloudOnly, unjudged = false, 0 end
      end
    end
    ::again::
  end
end

-- ---- More children, each one way of playing held through the whole game (games/children_more_*.lua). They are
-- held to the restless child's rule: none of them plays the game, so none may pass it, get three stars or be praised.

-- A point of the play area in turn, over a grid clear of the screen's corners where the ways out are.
local function gridPoint(n)
  local size = screenSize()
  local columns, rows = 5, 3
  local i = n % (columns * rows)
  local column, row = i % columns, i // columns
  return 150 + (size[1] - 300) * (2 * column + 1) // (2 * columns), 60 + (size[2] - 200) * (2 * row + 1) // (2 * rows)
end

local function deadlineFor(start)
  return now() + (start.row.endless and 90 or patience)
end

-- Taps at one steady rate, never looking or listening: every other tap on the next touchable thing in turn, the
-- others on the next point of the play area. With `jitter` (a share of `every`) each wait is that much longer or
-- shorter at random, seeded, as a child's hand keeps no exact time.
local function steadyTapper(every, jitter)
  return function(start)
    local roll = seeded(start.key)
    local function nextWait()
      if not jitter then return every end
      return every * (1 - jitter + 2 * jitter * roll(1001) / 1000)
    end
    local deadline = deadlineFor(start)
    local n, onThing = 0, 0
    while not ended(start) and now() < deadline do
      local things = n % 2 == 0 and inReadingOrder(playThings()) or {}
      if #things > 0 then
        local t = things[onThing % #things + 1]
        onThing = onThing + 1
        __tap(t.x, t.y)
      else
        __tap(gridPoint(n // 2))
      end
      n = n + 1
      wait(nextWait())
    end
  end
end

-- Only drags: each touchable thing in turn, or a point of the play area, drawn to somewhere at random, seeded.
local function dragger(start)
  local roll = seeded(start.key)
  local size = screenSize()
  local deadline = deadlineFor(start)
  local n = 0
  while not ended(start) and now() < deadline do
    local things = inReadingOrder(playThings())
    local x, y
    if #things > 0 and n % 3 ~= 2 then
      local t = things[n % #things + 1]
      x, y = t.x, t.y
    else
      x, y = gridPoint(n)
    end
    n = n + 1
    __drag(x, y, 150 + roll(size[1] - 300), 60 + roll(size[2] - 200), 0.2 + roll(5) / 10)
    wait(0.2 + roll(8) / 10)
  end
end

-- Holds one tone into the microphone the whole game, a black key that a game in C seldom asks for (or the note that
-- PELLOMAR_SCENARIO_TONE names), and touches nothing.
local heldTone = option("tone", "F#4")
local function holdsATone(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do sing(heldTone .. ":2") end
end

-- Silent a while, then holds the wrong tone to the end: a game that judges only what it heard at first, or takes a
-- note let pass for right, meets a tone that starts once the game is under way.
local silentFirst = 20
local function lateTone(start)
  local deadline = deadlineFor(start)
  local from = math.min(now() + silentFirst, deadline)
  while not ended(start) and now() < from do wait(1) end
  while not ended(start) and now() < deadline do sing(heldTone .. ":2") end
end

-- Keeps a finger down the whole game, dragged slowly about the play area through points at random, seeded, and
-- lifted only for a moment every `heldFor` seconds (short enough that the last drag is over soon after the end).
local heldFor = 8
local function heldDrag(start)
  local roll = seeded(start.key)
  local size = screenSize()
  local deadline = deadlineFor(start)
  local x, y = gridPoint(7)
  while not ended(start) and now() < deadline do
    local points = { { x, y } }
    for _ = 1, 6 do
      x, y = 150 + roll(size[1] - 300), 60 + roll(size[2] - 200)
      points[#points + 1] = { x, y }
    end
    __path(points, heldFor)
    while __busy() and not ended(start) do wait(0.5) end
  end
end

-- Both hands flat on whatever can be touched, again and again, as a child bangs on a keyboard: every thing pressed at
-- once (ten fingers at most, spread over them in reading order), held a moment and lifted together.
local fingers = 10
local function bothHands(start)
  local deadline = deadlineFor(start)
  local n = 0
  while not ended(start) and now() < deadline do
    local things = inReadingOrder(playThings())
    local points = {}
    if #things > 0 then
      local pressed = math.min(#things, fingers)
      for k = 0, pressed - 1 do
        local t = things[k * #things // pressed + 1]
        points[#points + 1] = { t.x, t.y }
      end
    else
      for k = 0, 4 do points[#points + 1] = { gridPoint(n + 3 * k) } end
    end
    n = n + 1
    __press(points, 0.15)
    wait(0.5)
  end
end

-- Both hands flat on a piano near the microphone: every white key of an octave at once, again and again, and
-- nothing touched.
local cluster = "C4 D4 E4 F4 G4 A4 B4 C5"
local function clusterPlayer(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    strum(cluster, 0.6)
    wait(0.4)
  end
end

-- Silent, but taps: on what can be touched and anywhere in the play area, at random, seeded, a short wait or a long
-- one between.
local function silentTapper(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local things = playThings()
    if #things > 0 and roll(3) > 0 then
      local t = things[roll(#things) + 1]
      __tap(t.x, t.y)
    else
      __tap(gridPoint(roll(15)))
    end
    wait(0.1 + roll(15) / 10)
  end
end

-- Sings the scale up and down, over and over, a note every 0.4 s, and touches nothing: a child who sings without
-- listening to what is asked, as a singer going up meets Do, Re and Mi in that order.
local function scaleSinger(start)
  require("steps.scale").singUntil(function() return ended(start) end, deadlineFor(start) - now())
end

-- Strums the same chord again and again, C major on a guitar's open strings, and touches nothing.
local oneChord = "C3 E3 G3 C4 E4"
local function strummer(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    strum(oneChord, 1)
    wait(0.5)
  end
end

-- Swipes fast across the whole screen, over and over, from one edge of the play area to the other, and never taps.
local function swiper(start)
  local roll = seeded(start.key)
  local size = screenSize()
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local y1, y2 = 60 + roll(size[2] - 200), 60 + roll(size[2] - 200)
    local x1, x2 = 150, size[1] - 150
    if roll(2) == 0 then x1, x2 = x2, x1 end
    __drag(x1, y1, x2, y2, 0.1 + roll(3) / 20)
    wait(0.1 + roll(3) / 10)
  end
end

-- Taps one spot steadily: the middle of the screen for a while, then the biggest thing that takes a touch.
local function sameSpot(start)
  local size = screenSize()
  local deadline = deadlineFor(start)
  local middleUntil = now() + 40
  local spot
  while not ended(start) and now() < deadline do
    if now() < middleUntil then
      __tap(size[1] // 2, size[2] // 2)
    else
      if not spot then
        local biggest = 0
        for _, t in ipairs(playThings()) do
          local shape = find(t.path)
          local r = shape and shape.rect
          local area = r and (r.width or r[3] or 0) * (r.height or r[4] or 0) or 0
          if not spot or area > biggest then spot, biggest = { t.x, t.y }, area end
        end
        spot = spot or { size[1] // 2, size[2] // 2 }
      end
      __tap(spot[1], spot[2])
    end
    wait(0.6)
  end
end

-- Always taps the first thing it can touch, in reading order, as a child who gives the first choice every time.
local function firstChoice(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local things = inReadingOrder(playThings())
    if #things > 0 then __tap(things[1].x, things[1].y) else __tap(gridPoint(7)) end
    wait(0.8)
  end
end

-- Keeps a steady pulse on the middle of the play area, whatever the rhythm asked: 80 beats a minute, or one every
-- PELLOMAR_SCENARIO_PULSE seconds.
local function pulseTapper(start)
  local every = tonumber(option("pulse", "0.75")) or 0.75
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    __tap(gridPoint(7))
    wait(every)
  end
end

-- Near a sound that is no answer: the microphone hears a recording over and over (white noise, a hum, claps; a
-- shipped file unless PELLOMAR_SCENARIO_HEARD names one), and the child touches nothing.
local function nearASound(start)
  local file = option("heard", "audio3.mp3")
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    hearFile(file)
    wait(0.5)
    while __feedPending() > 0.3 and not ended(start) and now() < deadline do wait(0.3) end
  end
end

-- A piano played at random: a note every 0.3 to 0.9 s, anywhere from C3 to B5, and nothing touched.
local function randomPiano(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    play(randomNote(roll) .. ":" .. (0.3 + roll(7) / 10))
  end
end

-- The mains' 50 Hz hum, as from a loudspeaker near the microphone, the whole game, and nothing touched.
local function hum(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do play("50Hz:2") end
end

-- Sings a steady pulse on one pitch, a short "la" on G4 twice a second, whatever the rhythm asked.
local function pulseSinger(start)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do sing("G4:0.25 -:0.25") end
end

local restless = require("steps.children_restless") {
  ended = ended, seeded = seeded, playThings = playThings, clearOfWaysOut = clearOfWaysOut, placesFor = placesFor,
  partOfWayOut = partOfWayOut, randomNote = randomNote, fingerWidth = fingerWidth, patience = patience,
  waitsWatched = waitsWatched,
}
children.play = { idle = idle, restless = restless, wrongFirst = wrongFirst }
children.play.steady0_1 = steadyTapper(0.1)
children.play.steady0_25 = steadyTapper(0.25)
children.play.steady0_5 = steadyTapper(0.5)
children.play.steady1 = steadyTapper(1)
children.play.jittery0_3 = steadyTapper(0.3, 0.3)
children.play.jittery0_9 = steadyTapper(0.9, 0.3)
children.play.jittery1_2 = steadyTapper(1.2, 0.3)
-- A tapper at any other rate, for a scenario that plays one game at the rate that caught it.
children.steadyTapper = steadyTapper
children.play.dragger = dragger
children.play.heldTone = holdsATone
children.play.lateTone = lateTone
children.play.heldDrag = heldDrag
children.play.bothHands = bothHands
children.play.cluster = clusterPlayer
children.play.silentTapper = silentTapper
children.play.strummer = strummer
children.play.scaleSinger = scaleSinger
children.play.swiper = swiper
children.play.sameSpot = sameSpot
children.play.firstChoice = firstChoice
children.play.pulseTapper = pulseTapper
children.play.nearASound = nearASound
children.play.randomPiano = randomPiano
children.play.pulseSinger = pulseSinger
children.play.hum = hum
-- The restless child on other seeds (the walks' --seed), under names of their own, so that a run listed as pending
-- on one seed does not stand for the others.
children.play.restless7 = restless
children.play.restless11 = restless

-- ---- One run, checked.

-- The children who give the microphone a sound throughout, which a game that asks only for a sound takes.
local soundMaker = { heldTone = true, lateTone = true, strummer = true, scaleSinger = true, nearASound = true,
                     randomPiano = true, pulseSinger = true, hum = true, cluster = true }

local function problemsOf(child, start, row)
  local problems = {}
  local function problem(text) problems[#problems + 1] = text end
  -- A game that waits for the child with no clock of its own calls again, in sound, a child who does nothing.
  if child == "idle" and row.waits and (start.longestQuiet or 0) > callsAgainWithin then
    problem(("silent for %.0f s while it waits for the child"):format(start.longestQuiet))
  end
  local posted = results() - start.results
  if posted > 1 then problem(("%d results posted for one run"):format(posted)) end
  local card, panel = cardShown()
  -- The restless children never touch a way out: back home with no card and nothing posted, the game itself closed
  -- before its end.
  if children.play[child] == restless and start.cameHome and not card and posted == 0 then
    problem("back on the home screen with no card and nothing posted: the game closed before its end")
  end
  local shown = card and readCard(card)
  local what = shown and ("card: %s, %d stars, score %s, \"%s\""):format(
                                                                         shown.finished and "finished" or
                                                                         shown.won and "won" or "lost", shown.stars,
                                                                         tostring(shown.score),
                                                                         shown.words:gsub("%s*\n%s*", " / "))
      or "no host card"
  -- The card speaks alone at the end: nothing of the play shows beside or over it (a key, a counter, a cursor, a
  -- button of the round), whoever played.
  -- The time-up dialog of the one-minute chords stands over the game it counts, under its shade: the counts it
  -- sums up show through, as the minute left them.
  if card and card ~= chordMinuteCard then
    local beside = endings.shownBeside(card:gsub("/$", ""), panel)
    -- The short result of a piano game reviews the staff the child played in the band under it, each note marked:
    -- that staff is the result's.
    local game = card:match("^(.*)/" .. rankPanel .. "/")
    if game then
      local review, kept = game .. "/mnPractice/", {}
      for _, path in ipairs(beside) do
        if path:sub(1, #review) ~= review then kept[#kept + 1] = path end
      end
      beside = kept
    end
    for _, path in ipairs(beside) do log(("BESIDE   %s %s  %s"):format(child, tostring(start.key), path)) end
    if #beside > 0 then
      problem(("%d things of the play show beside the card: %s"):format(#beside, table.concat(beside, ", ")))
    end
  end
  local right, wrong = judgedSince(start.t)
  local won = shown and shown.won
  -- A game with no right or wrong (free play, a piece the child makes up) may praise what a restless child made,
  -- but nothing at all is praised nowhere.
  -- Every child but the idle and the wrong-first one plays without regard to the game, as the restless one does.
  local random = child ~= "idle" and child ~= "wrongFirst"
  local soundAnswers = row.anySound and soundMaker[child] ~= nil
  if child == "idle" or (random and not row.noVerdict and not soundAnswers) then
    if shown and shown.won then problem("the card says won; " .. what) end
    if shown and shown.stars >= 3 then problem("three stars; " .. what) end
    if child == "idle" and shown and shown.stars > 0 then problem("a star for nothing; " .. what) end
    if child == "idle" and shown and shown.score and shown.score ~= "0" then
      problem("a number for nothing; " .. what)
    end
    local screen = measured()
    for _, t in ipairs(screen.texts) do
      local word = holdsAny(t.text, praise)
      if word then problem(("praise on the screen: %q (%s)"):format(t.text, t.path)) end
    end
  end
  -- A game that judges nothing ends on a card that says what was done, with no stars and no praise, whoever played.
  if row.judgesNothing and shown then
    if shown.won or not shown.finished then problem("a card that judges what nothing judged; " .. what) end
    if shown.stars > 0 then problem("stars for what nothing judged; " .. what) end
    local word = holdsAny(shown.words, praise)
    if word then problem(("praise for what nothing judged: %q; %s"):format(word, what)) end
  end
  if child == "wrongFirst" and not row.noVerdict then
    if wrong == 0 then problem(("no wrong answer judged (%d right): the game traces no answers, or took none"):format(right)) end
    if wrong > 0 and shown and shown.won and shown.stars >= 3 then
      problem(("three stars after %d wrong answers; %s"):format(wrong, what))
    end
    -- Wrong first, then right: after a wrong answer the child goes on trying, and the game judges a try right, unless
    -- its row says why that cannot come within the child's patience.
    if wrong > 0 and right == 0 and not row.noRightAfterWrong then
      problem(("no answer judged right, %d wrong"):format(wrong))
    end
    -- A pass is earned by answers judged right: a won card over nothing but wrong ones tells a lie.
    if wrong > 0 and right == 0 and shown and shown.won then
      problem(("a won card with no answer judged right (%d wrong); %s"):format(wrong, what))
    end
  end
  if not won and start.endedAt then
    for _, s in ipairs(entriesSince("sound", start.endedAt)) do
      local cheer = holdsAny((s.name or "") .. " " .. (s.text or ""), cheers)
      if cheer then problem("a cheer after a lost run: " .. tostring(s.text or s.name)) end
    end
  end
  -- Every judged answer is heard, but one shown in a game played along with its music.
  local sounds = entriesSince("sound", start.t)
  local unheard = 0
  for _, a in ipairs(entriesSince("answer", start.t)) do
    local heard = row.seenNotHeard ~= nil and (a.text or ""):find("; shown: ", 1, true) ~= nil
    -- A key judged as the finger lifts may have sounded since it went down: a touch held over the answer (the
    -- children who hold their touches note them in `start.held`) is heard from its start.
    local from = a.t - heardBefore
    for _, h in ipairs(start.held or {}) do
      if a.t >= h.from and a.t <= h.to + heardWithin then from = math.min(from, h.from - heardBefore) end
    end
    for _, s in ipairs(sounds) do
      if s.name ~= "end" and s.t >= from and s.t <= a.t + heardWithin then heard = true; break end
    end
    if not heard then unheard = unheard + 1 end
  end
  if unheard > 0 then problem(("%d of %d judged answers without a sound"):format(unheard, right + wrong)) end
  return problems, what, right, wrong, posted
end

--- Plays one child (`child`: "idle", "restless", "wrongFirst") in the game of row `key` from the home screen and
--- back, and gives what was wrong with the run (empty when nothing was), after logging what it saw.
function children.run(child, key)
  local row = children.rows[key]
  currentRow.row = row
  local start = { key = key, row = row, t = now(), real = realNow(), results = results(), faults = __faults(),
                  homeSounds = soundsPlaying() }
  step(("%s child in %s"):format(child, tostring(key)))
  -- Each game draws from the run's seed and its own row alone, so that what a game lays out (which figure sings
  -- which note) does not change with the games played before it in the same part.
  reseed(seed() * 1000 + (tonumber(key) or 0))
  -- The shelf stays where the last game left it: it is swiped back towards the card from wherever it is.
  local within = home .. "/Shelf_" .. (row.shelf or "games") .. "/Cards"
  waitUntil(within .. "/content/Card_" .. row.card, 15, "the card " .. row.card)
  screens.open({ path = within .. "/content/Card_" .. row.card, within = within, name = row.card })
  waitUntil(function() return not atHome() end, 20, "the game of " .. tostring(key))
  wait(2)
  children.play[child](start)
  -- A child's touches are played one after another: one that asks for them faster than they play leaves them queued,
  -- and they would go on over the card and the home screen after it has stopped. They are done before it leaves.
  waitUntil(function() return not __busy() end, 10, "the child's last touches played")
  if ended(start) then
    start.endedAt = now()
    start.cameHome = atHome()
    wait(afterTheEnd)
  end
  local problems, what, right, wrong, posted = problemsOf(child, start, row)
  local seconds, real = now() - start.t, realNow() - start.real
  screenshot(("child-%s-%s.png"):format(child, tostring(key):gsub(" ", "-")))
  -- The child leaves as children do, by the card's way out or the game's way back: a game posts a run it ended
  -- once, and a run left unfinished once as it is left. The homework's card leaves by its way on, which closes the
  -- homework whatever it says ("跳过学习" or "继续学习"), not by playing it again.
  local card = cardShown()
  if card and card:find("/" .. homeworkCard .. "/", 1, true) then
    tap(card .. "NextButton")
    wait(1.5)
  end
  screens.leave({ path = home .. "/Buttons/GrownUpButton", name = tostring(key) }, 40)
  wait(afterLeaving)
  local leaving = results() - start.results - posted
  if posted + leaving > 1 and posted <= 1 then
    problems[#problems + 1] = ("%d results posted for one run, %d of them as the child left"):format(
      posted + leaving, leaving)
  end
  if __faults() > start.faults then problems[#problems + 1] = "a fault was caught in play" end
  -- The real seconds are what steps/children_times.lua holds: they share the rows out among a walk's programs.
  log(("CHILD    %s %s  %.0f s (real %.0f s), %s, posted %d (%d more as it left), answers %d right %d wrong%s"):format(
      child, tostring(key), seconds, real, what, posted, leaving, right, wrong,
      #problems > 0 and (": " .. table.concat(problems, "; ")) or ""))
  return problems
end

--- Plays `child` in every row of this program's share and fails, after the whole share, on every run that broke the
--- rule and is not listed as pending, and on every pending entry whose fault did not show.
function children.walk(child)
  local unexpected, mended = {}, {}
  local untraced = {}
  for _, key in ipairs(children.keys(child)) do
    -- A type with no verdict (a free instrument, a measurement, a stage) has no answer to give wrong first either.
    local row = children.rows[key]
    local noAnswer = row.noAnswers or (not row.answers and row.noVerdict)
    if child == "wrongFirst" and noAnswer then
      log(("NOANSWER %s: %s"):format(tostring(key), noAnswer))
      goto continue
    end
    if child == "wrongFirst" and not children.rows[key].answers then
      untraced[#untraced + 1] = tostring(key)
      goto continue
    end
    local ok, problems = pcall(children.run, child, key)
    if not ok then
      local err = type(problems) == "table" and (problems.at .. ": " .. problems.message) or tostring(problems)
      problems = { "the run did not finish: " .. err }
      if not atHome() then pcall(screens.leave, { path = home .. "/Buttons/GrownUpButton", name = tostring(key) }, 40) end
    end
    local listed = pending[tostring(key) .. " " .. child]
    if #problems > 0 and not listed then
      unexpected[#unexpected + 1] = tostring(key) .. ": " .. table.concat(problems, "; ")
    elseif #problems > 0 then
      log(("PENDING  %s %s (%s)"):format(child, tostring(key), listed))
    elseif listed then
      mended[#mended + 1] = tostring(key)
    end
    ::continue::
  end
  if #untraced > 0 then log("UNTRACED " .. child .. ": types whose games do not record their answers yet: " .. table.concat(untraced, ", ")) end
  for _, u in ipairs(unexpected) do log("FAILED   " .. child .. " " .. u) end
  expect(#unexpected == 0, ("the %s child: %d types broke the rule (listed above)"):format(child, #unexpected))
  expect(#mended == 0, ("the %s child: %s now pass; take them out of children_pending.lua"):format(child,
         table.concat(mended, ", ")))
end

-- A thing that can be touched at random, or now and then a point of the play area: where a child's finger lands.
local function somewhere(roll, things)
  if #things > 0 and roll(3) > 0 then
    local t = things[roll(#things) + 1]
    return t.x, t.y
  end
  return gridPoint(roll(15))
end

-- What kinds of play kept in files of their own build on: each such file (steps/children_*.lua) adds its kinds to
-- `children.play`, and those that give the microphone a sound throughout to `children.soundMaker`.
children.kit = { ended = ended, seeded = seeded, playThings = playThings, inReadingOrder = inReadingOrder,
                 gridPoint = gridPoint, somewhere = somewhere, deadlineFor = deadlineFor, randomNote = randomNote,
                 placesFor = placesFor, isPlayThing = function(t) return not isWayOut(t) end }
children.soundMaker = soundMaker

return children
