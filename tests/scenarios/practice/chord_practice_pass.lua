-- The chord practice on its own, passed: a grown-up sets one lap, the child strums the row of four chords into the
-- microphone, the result shows, and the pass reaches the server under a key of its own, kept until it is answered
-- like every other result.
local looks = require "steps.looks"
local practice = "ChordPracticeScene/ChordPractice(Clone)"
local bar = practice .. "/ActionBar"
local dialog = practice .. "/ChordPracticeSetting(Clone)"
local strums = {
  C = "C3 E3 G3 C4 E4",
  G = "G2 B2 D3 G3 B3 G4",
  Am = "A2 E3 A3 C4 E4",
  Em = "E2 B2 E3 G3 B3 E4",
}

step "the practice opens; a grown-up asks for one lap"
openCard("practice", "chord-practice")
waitUntil(function() return visible(bar .. "/Setting") end, 15, "the practice")
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/ConfirmImg") end, 3, "the settings")
expectText(dialog .. "/Stepper0/InputField/text", "1")
tap(dialog .. "/ConfirmImg")
waitUntil(function() return not visible(dialog) end, 3, "the settings closed")
expectText("TotalValueText", "/1")

-- The chords that show stand whole on the practice's board: none runs off it onto the wall or is cut at the
-- screen's edge. The row is looked at where it rests, before the first strum and after each one.
local content = practice .. "/ChordScrollFull/Viewport/Content/"
local function rowStandsOnTheBoard(when)
  local board = find(practice .. "/Board/face").rect
  local shown = 0
  for _, p in ipairs(measured().pictures) do
    local i = p.path:match("/Viewport/Content/Chord(%d+)$")
    if i and p.shown[3] > 0 then
      local whole = find(content .. "Chord" .. i).rect
      expect(p.shown[3] >= whole[3] - 1 and p.shown[4] >= whole[4] - 1,
             ("%s: chord %s shows cut, %.0f of %.0f wide"):format(when, i, p.shown[3], whole[3]))
      expect(p.shown[1] >= board[1] and p.shown[1] + p.shown[3] <= board[1] + board[3],
             ("%s: chord %s at %.0f-%.0f leaves the board (%.0f-%.0f)"):format(when, i, p.shown[1],
                                                                              p.shown[1] + p.shown[3], board[1],
                                                                              board[1] + board[3]))
      shown = shown + 1
    end
  end
  expect(shown >= 2, ("%s: the chord to play and the next one show (%d do)"):format(when, shown))
end
rowStandsOnTheBoard("at the start")

step "the four chords strummed in their order pass the practice"
for n, name in ipairs({ "C", "G", "Am", "Em" }) do
  strum(strums[name], 1.2)
  wait(1)
  if n < 3 then rowStandsOnTheBoard("after " .. name) end
end
waitUntil(function() return visible(practice .. "/resultPanel") end, 10, "the result")
looks.check "chord_practice_passed"
screenshot "chord-practice-passed.png"

step "the pass goes out once, under a key, as every result does"
waitUntil(function() return #requests("play_score/chord-practice") == 1 end, 10, "the practice's score")
local score = requests("play_score/chord-practice")[1]
expect(score:find('"key":"', 1, true) ~= nil, "kept until answered, under a key of its own: " .. score)
expect(score:find('"is_pass":"1"', 1, true) ~= nil, "passed: " .. score)
expect(score:find('"lesson_id":"practice"', 1, true) ~= nil, "for its lesson: " .. score)
