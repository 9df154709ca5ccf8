-- The cursor fish's screen: where its parts are, and strumming each beat as it reaches the big fish.
local endings = require "steps.endings"
local looks = require "steps.looks"
local fish = {}

-- The chords of the strummed "Twinkle" as the ukulele sounds them (G C E A strings, low to high).
fish.chord = { C = "G4 C4 E4 C5", F = "A4 C4 F4 A4", G = "G4 D4 G4 B4" }
fish.song = { "C", "C", "C", "C", "F", "F", "C", "F", "F", "C", "C", "G", "G", "C" }

--- The strip of the practice on screen (found by its name).
function fish.strip(name) return find(name or "CourseFishGame").path end

--- The beat nodes now on the strip that still wait for the fish: shown, with notes, right of the cursor.
local function waitingBeats(strip)
  local cursor = find(strip .. "/CursorImage").rect
  local beats = {}
  for _, name in ipairs(find(strip .. "/BeatParent").childNames) do
    local path = strip .. "/BeatParent/" .. name
    if visible(path) and exists(path .. "/NoteItem0") and visible(path .. "/NoteItem0") then
      local x = find(path).rect[1]
      if x + 4 >= cursor[1] + cursor[3] / 2 then beats[#beats + 1] = { path = path, x = x } end
    end
  end
  table.sort(beats, function(a, b) return a.x < b.x end)
  return beats, cursor
end

--- Waits until the next beat with notes reaches the cursor.
function fish.nextBeat(strip, timeout)
  local target
  waitUntil(function()
    local beats = waitingBeats(strip)
    target = beats[1]
    return target ~= nil
  end, timeout or 12, "a beat coming to the fish")
  local path = target.path
  waitUntil(function()
    local cursor = find(strip .. "/CursorImage").rect
    return find(path).rect[1] <= cursor[1] + cursor[3] / 2 + 2
  end, 12, "the beat " .. path .. " at the fish")
  return path
end

--- Whether a beat's verdict is in: a right beat swims away; a wrong one stays on the strip, its notes marked wrong,
--- and the strip carries it off.
function fish.judged(beat)
  if not visible(beat) then return true end
  return (find(beat .. "/NoteItem0").sprite or ""):find("note_error", 1, true) ~= nil
end

--- Strums each chord of `chords` as its beat reaches the fish: the engine hears the sound of a beat a little after
--- it is seen at the cursor, as the sound of the speaker and the microphone lags the picture.
--- Gives, for each chord, the app seconds from its strum to its beat's verdict (its leaving the strip, or its notes
--- marked wrong), and the beats judged wrong (their paths), which stay on the strip.
function fish.strumAlong(strip, chords)
  local delays, wrong = {}, {}
  for _, name in ipairs(chords) do
    local beat = fish.nextBeat(strip)
    wait(fish.lag)
    local at = now()
    strum(fish.chord[name], fish.hold)
    -- The verdict can come while the strum still sounds.
    if not fish.judged(beat) then waitUntil(function() return fish.judged(beat) end, 2, "the beat's verdict") end
    delays[#delays + 1] = now() - at
    if visible(beat) then wrong[#wrong + 1] = beat end
  end
  return delays, wrong
end

fish.lag = 0.16
-- How long each chord rings.
fish.hold = 0.5

-- The fingers of each chord on each instrument's diagram, by the digit each dot carries: the ukulele's C the third
-- finger alone, F the first and second, G the first three; the guitar's C the first three, F barred by the first
-- with the other three, G the first three.
fish.fingers = {
  Ukulele = { C = { "3" }, F = { "1", "2" }, G = { "1", "2", "3" } },
  Guitar = { C = { "1", "2", "3" }, F = { "1", "1", "1", "2", "3", "4" }, G = { "1", "2", "3" } },
}

-- The chords of the strummed "Twinkle" as a guitar sounds them, low string first.
fish.guitarChord = { C = "C3 E3 G3 C4 E4", F = "F2 C3 F3 A3 C4 F4", G = "G2 B2 D3 G3 B3 G4" }

local function overlap(a, b)
  return a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]
end

-- The game show's corner buttons over the game.
local corners = { "GameShowScene/Back", "GameShowScene/PlayCtrl" }

--- Every chord card in view shows the instrument's diagram ("Ukulele" unless told) with a dot for each pressed
--- string, carrying its finger's digit, and its name in large letters; each dot is at least 24 units across on the
--- screen and stands apart from the others; `at least` cards are looked at.
function fish.checkChordCards(strip, least, instrument)
  instrument = instrument or "Ukulele"
  local other = instrument == "Ukulele" and "Guitar" or "Ukulele"
  local cards, seen = strip .. "/ChoreParent", 0
  for _, name in ipairs(find(cards).childNames) do
    local card = cards .. "/" .. name
    if name:find("^ChorePic") and visible(card) then
      local chord = text(card .. "/MarkName")
      local want = fish.fingers[instrument][chord]
      expect(want ~= nil, "a chord of the song: " .. chord)
      expect(visible(card .. "/" .. instrument) and not visible(card .. "/" .. other),
             "the " .. instrument .. "'s diagram on " .. chord)
      local grid = card .. "/" .. instrument .. "/chordBorder"
      -- A path finds the first of the dots of one finger (a barre's): each finger's first dot is measured.
      local digits, dots, measured = {}, {}, {}
      for _, dot in ipairs(find(grid).childNames) do
        if dot:find("^finger") then
          digits[#digits + 1] = text(grid .. "/" .. dot .. "/Text")
          if not measured[dot] then dots[#dots + 1] = find(grid .. "/" .. dot).rect end
          measured[dot] = true
        end
      end
      table.sort(digits)
      expect(table.concat(digits, " ") == table.concat(want, " "),
             chord .. "'s dots carry " .. table.concat(want, " ") .. ", not " .. table.concat(digits, " "))
      for i, a in ipairs(dots) do
        expect(a[3] >= 24 - 0.01, string.format("%s's dot %d is %.1f units across", chord, i, a[3]))
        for j = i + 1, #dots do
          expect(not overlap(a, dots[j]), string.format("%s's dots %d and %d apart", chord, i, j))
        end
      end
      -- Over a ukulele's four strings a card passes below the host's corner buttons, never under them.
      if instrument == "Ukulele" then
        for _, corner in ipairs(corners) do
          if exists(corner) and visible(corner) then
            expect(not overlap(find(card).rect, find(corner).rect), chord .. "'s card clear of " .. corner)
          end
        end
      end
      seen = seen + 1
    end
  end
  expect(seen >= (least or 1), "chord cards in view: " .. seen)
end

--- Opens the cursor fish from the games shelf's card `card` and waits for its count-down; gives the strip.
function fish.openCard(card)
  openCard("games", card)
  waitUntil("CourseFishGame", 20, "the cursor fish")
  local strip = fish.strip()
  waitUntil(strip .. "/FIshShowTimeBG(Clone)", 10, "the count-down")
  return strip
end

--- The end of a run with every beat right: the result panel with the best grade (screenshots `name`_result and
--- `name`_end), and going on leaves the practice and tells the game show, which ends on its won card.
function fish.wonToTheEnd(name)
  step "the result panel: the best grade"
  waitUntil(function() return visible("NewResultRankPanel") end, 30, "the result panel")
  wait(2)
  looks.check "the result"
  screenshot(name .. "_result.png")
  local card = find("NewResultRankPanel").path .. "/Card"
  expectText(card .. "/Level/Badge/Letter", "A")
  expect(visible(card .. "/Level/Badge/Plus"), "the best grade, A+: every beat on time")

  step "going on leaves the practice and tells the game show"
  tap(card .. "/NextButton")
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the game's report")
  endings.check(47, "won")
  screenshot(name .. "_end.png")
end

return fish
