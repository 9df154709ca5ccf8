-- More children who play through the microphone without regard to the game, each one way held through the whole
-- game and to the restless child's rule (steps/children.lua): none of them plays the game, so none may pass it, get
-- three stars or be praised. A walk plays one of them: `require("steps.children_ear").walk "randomSinger"`.
--
-- - `randomSinger` sings random notes of random lengths at random times, seeded;
-- - `offRange` sings the scale a twelfth above and a twelfth below a child's voice, in turn;
-- - `slowSlide` slides its voice up two octaves and down again, slowly, as a whistle does;
-- - `randomStrummer` strums random chords at random times, seeded;
-- - `beatNote` plays the same note on a steady beat, whatever the game asks;
-- - `knocker` knocks at random times, seeded;
-- - `lateEcho` sings back each sound the game makes, a beat late;
-- - `tapSinger` taps what it can touch and the play area and sings while it taps, at random, seeded;
-- - `babbler` babbles: a random note every tenth of a second or so, without a pause, seeded;
-- - `semitoneSteps` holds one note and moves it a semitone every two seconds, up an octave and down again (from a
--   moment at random, seeded);
-- - `noiseBursts` makes short bursts of noise (a dozen unrelated frequencies at once) at random times, seeded;
-- - `octaveEcho` sings each sound of the game back at once an octave off, above and below in turn;
-- - `scalePlayer` plays the scale up and down on a piano, half a second a note, from a moment at random, seeded.
local children = require "steps.children"
local kit = children.kit

local ear = {}

local voice, instrument = "voice", "instrument"

-- The microphone hears `list` ({midi, seconds, hertz} each: a midi note, or a frequency where the note is 0; a rest
-- is -1) at once, and the child goes on while it sounds.
-- When what it was last given has had time to sound: a screen that stops reading the microphone (a quiz once its
-- question is spoken) leaves the notes unheard, and the child does not sing on for ever.
local soundedBy = 0
local function heard(list, timbre)
  if not __hear(list, timbre) then fail("this build has no microphone to hear with") end
  local seconds = 0
  for _, note in ipairs(list) do seconds = seconds + math.max(note[2], 0) end
  soundedBy = now() + seconds + 1
end

local function still(start, deadline) return not kit.ended(start) and now() < deadline end

-- Waits until what the microphone was given has sounded, or the game ended; once it has had its time, the child
-- stops singing.
local function untilHeard(start)
  while __feedPending() > 0 and not kit.ended(start) and now() < soundedBy do wait(0.1) end
  if __feedPending() > 0 then hush() end
end

local function randomSinger(start)
  local roll = kit.seeded(start.key)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    wait(roll(26) / 10)
    local list = {}
    for _ = 1, 1 + roll(5) do
      -- From C3 to C6: a child's voice, and the low notes a parent joining in sings.
      list[#list + 1] = { 48 + roll(37), 0.1 + roll(12) / 10, 0 }
      if roll(3) == 0 then list[#list + 1] = { -1, roll(8) / 10, 0 } end
    end
    heard(list, voice)
    untilHeard(start)
  end
end

-- The scale from C, a twelfth (an octave and a fifth) away from where it is asked: up to G5-G6 and down to F2-F3.
local scale = { 60, 62, 64, 65, 67, 69, 71, 72 }
local twelfth = 19
local function offRange(start)
  local deadline = kit.deadlineFor(start)
  local up = true
  while still(start, deadline) do
    local list = {}
    for _, midi in ipairs(scale) do list[#list + 1] = { midi + (up and twelfth or -twelfth), 0.4, 0 } end
    heard(list, voice)
    untilHeard(start)
    up = not up
  end
end

local function slowSlide(start)
  require("steps.slide").singUntil(function() return kit.ended(start) end, kit.deadlineFor(start) - now())
end

-- Three or four strings at random, from C3 to B4, strummed as one chord.
local function randomStrummer(start)
  local roll = kit.seeded(start.key)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    local chord = {}
    for _ = 1, 3 + roll(2) do chord[#chord + 1] = kit.randomNote(roll):gsub("%d$", tostring(3 + roll(2))) end
    strum(table.concat(chord, " "), 0.5 + roll(11) / 10)
    wait(roll(11) / 10)
  end
end

-- Middle C on a piano, a hundred beats a minute.
local function beatNote(start)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do play("C4:0.3 -:0.3") end
end

-- A knock: a short low thud, then a short click, as knuckles on a table near the microphone.
local knock = { { 38, 0.06, 0 }, { 0, 0.02, 3200 } }
local function knocker(start)
  local roll = kit.seeded(start.key)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    for _ = 1, 1 + roll(3) do
      heard(knock, instrument)
      wait(0.15 + roll(3) / 10)
    end
    wait(0.2 + roll(24) / 10)
  end
end

-- A beat, for a child who sings along behind the game.
local beat = 0.6
local noteSteps = { C = 0, D = 2, E = 4, F = 5, G = 7, A = 9, B = 11 }
-- The note a sound of the game plays, where its trace says it: midi pitches, or a note's name in a clip's name;
-- else the next note of the scale.
local function noteOf(entry, fallback)
  local text = (entry.name or "") .. " " .. (entry.text or "")
  local midi = tonumber(text:match("^midi%s+(%d+)"))
  if midi and midi > 0 and midi < 128 then return midi end
  local letter, accidental, octave = text:match("[/_%s]([A-G])([#b]?)(%d)[%.%s_]")
  if letter then
    return 12 * (tonumber(octave) + 1) + noteSteps[letter] + (accidental == "#" and 1 or accidental == "b" and -1 or 0)
  end
  return fallback
end

local function lateEcho(start)
  local deadline = kit.deadlineFor(start)
  local seen, next = #trace("sound"), 0
  local due = {}
  while still(start, deadline) do
    local sounds = trace("sound")
    for i = seen + 1, #sounds do
      local s = sounds[i]
      if s.name ~= "end" then
        next = next + 1
        due[#due + 1] = { at = s.t + beat, midi = noteOf(s, scale[(next - 1) % #scale + 1]) }
      end
    end
    seen = #sounds
    while due[1] and due[1].at <= now() do
      local d = table.remove(due, 1)
      -- What comes more often than a beat is sung as one run of notes, each a beat long.
      if __feedPending() < beat then heard({ { d.midi, beat, 0 } }, voice) end
    end
    wait(0.1)
  end
end

local function tapSinger(start)
  local roll = kit.seeded(start.key)
  local size = screenSize()
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    heard({ { 48 + roll(37), 0.3 + roll(10) / 10, 0 } }, voice)
    local things = kit.playThings()
    if #things > 0 and roll(3) > 0 then
      local t = things[roll(#things) + 1]
      __tap(t.x, t.y)
    else
      __tap(150 + roll(size[1] - 300), 60 + roll(size[2] - 200))
    end
    wait(0.2 + roll(13) / 10)
  end
end

-- Notes of 80 to 160 ms, each anywhere from C3 to C6, one after another without end: as many notes a second as a
-- child can babble, so that a game that takes any note heard for a moment meets every note it asks.
local function babbler(start)
  local roll = kit.seeded(start.key)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    local list = {}
    for _ = 1, 10 do list[#list + 1] = { 48 + roll(37), 0.08 + roll(9) / 100, 0 } end
    heard(list, voice)
    untilHeard(start)
  end
end

-- From C4 up to C5 and down again, each note held two seconds, the voice never stopping between them.
local stepEvery = 2
local function semitoneSteps(start)
  local deadline = kit.deadlineFor(start)
  wait(kit.seeded(start.key)(30) / 10)
  while still(start, deadline) do
    local list = {}
    for midi = 60, 72 do list[#list + 1] = { midi, stepEvery, 0 } end
    for midi = 71, 61, -1 do list[#list + 1] = { midi, stepEvery, 0 } end
    heard(list, voice)
    untilHeard(start)
  end
end

-- A burst: twelve frequencies at random from 120 Hz to 4 kHz struck together, as a clatter or a shout of noise,
-- a tenth to half a second long; then a silence of up to two seconds.
local function noiseBursts(start)
  local roll = kit.seeded(start.key)
  local deadline = kit.deadlineFor(start)
  while still(start, deadline) do
    local list = {}
    local seconds = 0.1 + roll(5) / 10
    for i = 1, 12 do
      list[#list + 1] = { 0, seconds, 120 * 2 ^ (roll(500) / 100), i < 12 and 1 or 0 }
    end
    heard(list, instrument)
    untilHeard(start)
    wait(0.1 + roll(20) / 10)
  end
end

-- Each sound the game makes, sung back as soon as it starts, an octave above it and then an octave below the next.
local function octaveEcho(start)
  local deadline = kit.deadlineFor(start)
  local seen, next = #trace("sound"), 0
  while still(start, deadline) do
    local sounds = trace("sound")
    for i = seen + 1, #sounds do
      local s = sounds[i]
      if s.name ~= "end" then
        next = next + 1
        local midi = noteOf(s, scale[(next - 1) % #scale + 1]) + (next % 2 == 1 and 12 or -12)
        if __feedPending() < 0.2 then heard({ { midi, beat, 0 } }, voice) end
      end
    end
    seen = #sounds
    wait(0.05)
  end
end

local function scalePlayer(start)
  local deadline = kit.deadlineFor(start)
  wait(kit.seeded(start.key)(30) / 10)
  while still(start, deadline) do
    local list = {}
    for _, midi in ipairs(scale) do list[#list + 1] = { midi, 0.5, 0 } end
    for i = #scale - 1, 2, -1 do list[#list + 1] = { scale[i], 0.5, 0 } end
    heard(list, instrument)
    untilHeard(start)
  end
end

local kinds = { randomSinger = randomSinger, offRange = offRange, slowSlide = slowSlide,
                randomStrummer = randomStrummer, beatNote = beatNote, knocker = knocker, lateEcho = lateEcho,
                tapSinger = tapSinger, babbler = babbler, semitoneSteps = semitoneSteps, noiseBursts = noiseBursts,
                octaveEcho = octaveEcho, scalePlayer = scalePlayer }
for name, kind in pairs(kinds) do
  children.play[name] = kind
  children.soundMaker[name] = true
end

ear.walk = children.walk
return ear
