-- The staff practice from its card: the child plays "Hot Cross Buns" (in G) to the microphone with one wrong note (C
-- for A in the second bar) and one late one (the last bar's B); the score scrolls, exactly those two notes are coloured
-- wrong and off the beat, the grade goes to "score/playresult" and the result panel shows it with the rank. Then,
-- listening, the child shows the song's second voice under the tune and hides it again, and drags the bar under the
-- score to look further on.
local looks = require "steps.looks"
local s = "MusicalNotationScene"
local score = s .. "/sheet/scrollViewNode/score"
local metro = s .. "/TopBar/Buttons/MetroButton/Button/Text"
local mode = s .. "/TopBar/GameModeButton/Button/Text"

-- Every beat on the score now, by its node, and the colour of its head.
local function beatColours(path, into)
  local n = find(path)
  if not n then return into end
  for _, child in ipairs(n.childNames) do
    local at = path .. "/" .. child
    if child:match("^ccNode%-%d+$") then
      local head = find(at .. "/imageNode-doColor")
      if head then into[child] = head.color end
    else
      beatColours(at, into)
    end
  end
  return into
end

-- The colour each beat was last seen in, gathered while the score scrolls past.
local seen = {}
-- A syllable shows whole right of the clef, key and time kept at the staff's left, or not at all.
local lyricRow = score .. "/content/track-0/lyricsContentNode"
local function lyricsClearOfHead()
  local head = find(s .. "/sheet/scrollViewNode/staveHead/track-0/signatures")
  local row = find(lyricRow)
  if not head or not row then return end
  for _, item in ipairs(row.childNames) do
    local syllable = find(lyricRow .. "/" .. item .. "/lyricsNode")
    if syllable and syllable.visible then
      expect(syllable.rect[1] >= head.rect[1], ("%q (from %.0f) starts right of the kept signatures (to %.0f)"):format(
        syllable.text, syllable.rect[1], head.rect[1]))
    end
  end
end
local function look()
  for beat, colour in pairs(beatColours(score, {})) do seen[beat] = colour end
  lyricsClearOfHead()
end
local function count(colour)
  local n = 0
  for _, c in pairs(seen) do if c == colour then n = n + 1 end end
  return n
end
local right, timing, wrong = "#2E9E4FFF", "#E0A000FF", "#E53935FF"

step "open the staff practice from its card"
openCard("practice", "staff-play")
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
frames(3)
expectText(metro, "节拍器 ON")
expectText(s .. "/sheet/Score/scoreText", "0")
looks.check "staff-play-start"
screenshot "staff-play-start.png"

step "no beat is judged before play"
look()
expect(count(right) + count(timing) + count(wrong) == 0, "every note is plain before play")

step "play along, one note wrong and one late"
tap(s .. "/TopBar/Buttons/PlayButton")
play "-:2 B4:0.5"
look()
expect(visible(s .. "/PauseButton"), "a pause button stays")
expect(not visible(s .. "/TopBar"), "the top bar slid out of the way")
play "A4:0.5 G4:1"
look()
play "B4:0.5 C5:0.5"
look()
play "G4:1"
look()
-- The clef, key and time stay at the staff's left while the score scrolls under them.
expect(visible(s .. "/sheet/scrollViewNode/staveHead/track-0/signatures"), "the clef, key and time stay in view")
looks.check "staff-play-playing"
screenshot "staff-play-playing.png"
play "G4:0.25 G4:0.25 G4:0.25 G4:0.25"
look()
play "A4:0.25 A4:0.25 A4:0.25 A4:0.25"
look()
play "-:0.2 B4:0.3"
look()
play "A4:0.5"
look()
play "G4:1"
look()

step "the grade is posted and shown"
waitUntil(function() return #requests("score/playresult") == 1 end, 10, "the play result")
look()
expect(count(wrong) == 1, "exactly one wrong note: " .. count(wrong))
expect(count(timing) == 1, "exactly one note off the beat: " .. count(timing))
expect(count(right) == 15, "the other fifteen on time: " .. count(right))
local post = requests("score/playresult")[1]
log(post)
expect(post:find('"mid":"hot-cross-buns"', 1, true) ~= nil, "the post names the score: " .. post)
expect(post:find('"pattern":"0"', 1, true) ~= nil, "a free run: " .. post)
expect(post:find('"duration":"', 1, true) ~= nil, "with its length: " .. post)
expect(post:find('"level":"A+"', 1, true) ~= nil, "sixteen of seventeen right, fifteen on time, grade A+: " .. post)
expect(post:find('"state":"1"', 1, true) ~= nil, "a passing state: " .. post)
waitUntil(function() return exists("NewResultRankPanel") end, 10, "the result panel")
local panel = find("NewResultRankPanel").path .. "/Card"
waitUntil(function() return visible(panel .. "/Level/Badge") end, 5, "the grade on the panel")
wait(1)
looks.check "staff-play-result"
screenshot "staff-play-result.png"
expectText(panel .. "/Level/Badge/Letter", "A")
expect(visible(panel .. "/Level/Badge/Plus"), "A+")
expectText(panel .. "/Score/Rank/Number", "12")
expect(visible(s .. "/TopBar"), "the top bar is back")

step "again, then listen"
tap(panel .. "/AgainButton")
waitUntil(function() return not visible(panel) end, 3, "the panel goes")
waitUntil(function() return visible(s .. "/PauseButton") end, 3, "the take runs again at once")
tap(s .. "/PauseButton")
waitUntil(function() return visible(s .. "/TopBar") end, 3, "the bar is back after pausing")
tap(s .. "/TopBar/GameModeButton/Button")
expectText(mode, "试听")
expectText(metro, "节拍器 OFF")
expect(not visible(s .. "/sheet/Score"), "listening keeps no score")

step "show the second voice, then hide it"
local voices = s .. "/sheet/Voices/"
expect(visible(voices .. "Voice2Toggle"), "the song has a second voice: its switch shows")
expect(not visible(voices .. "Voice3Toggle") and not visible(voices .. "Voice4Toggle"), "and no third or fourth")
-- The heads drawn in the second voice's colour, anywhere on the staff.
local function secondVoiceHeads(path)
  local n = find(path)
  if not n then return 0 end
  local count = 0
  for _, child in ipairs(n.childNames) do
    local at = path .. "/" .. child
    if child == "imageNode-doColor" then
      local head = find(at)
      if head and head.color == "#0000FFFF" then count = count + 1 end
    else
      count = count + secondVoiceHeads(at)
    end
  end
  return count
end
expect(secondVoiceHeads(score) == 0, "the second voice is hidden at first")
tap(voices .. "Voice2Toggle")
frames(2)
local shown = secondVoiceHeads(score)
expect(shown > 0, "the second voice's notes show under the tune: " .. shown)
expect(visible(voices .. "Voice2Toggle/face/check"), "its switch is ticked")
looks.check "staff-play-voices"
screenshot "staff-play-voices.png"
tap(voices .. "Voice2Toggle")
frames(2)
expect(secondVoiceHeads(score) == 0, "hidden again")

step "drag the bar under the score"
local bar = s .. "/sheet/scrollViewNode/Scrollbar Horizontal"
local function shownBeats()
  local beats = {}
  for beat in pairs(beatColours(score, {})) do beats[#beats + 1] = tonumber(beat:match("%d+")) end
  table.sort(beats)
  return beats
end
local before = shownBeats()
expect(#before > 0 and before[1] <= 1, "the score stands at its start")
drag(bar .. "/track/handle", { by = { 300, 0 } }, 0.6)
frames(2)
local after = shownBeats()
expect(#after > 0 and after[1] > before[1] and after[#after] > before[#before] + 3,
       "the score moved on with the bar: beats " .. tostring(after[1]) .. " to " .. tostring(after[#after]))
looks.check "staff-play-scrolled"
screenshot "staff-play-scrolled.png"
tap(s .. "/TopBar/BackButton")
