-- The staff practice from its card: the child plays "Hot Cross Buns" to the microphone with one wrong note (F for D
-- in the second bar) and one late one (the last bar's E); the score scrolls, exactly those two notes are coloured
-- wrong and off the beat, the grade goes to "score/playresult" and the result panel shows it with the rank.
local s = "MusicalNotationScene"
local score = s .. "/sheet/score"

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
local function look()
  for beat, colour in pairs(beatColours(score, {})) do seen[beat] = colour end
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
expectText(s .. "/TopBar/Buttons/MetroButton/label", "节拍器 ON")
expectText(s .. "/sheet/Score/scoreText", "0")
screenshot "staff-play-start.png"

step "no beat is judged before play"
look()
expect(count(right) + count(timing) + count(wrong) == 0, "every note is plain before play")

step "play along, one note wrong and one late"
tap(s .. "/TopBar/Buttons/PlayButton")
play "-:2 E4:0.5"
look()
expect(visible(s .. "/PauseButton"), "a pause button stays")
expect(not visible(s .. "/TopBar"), "the top bar slid out of the way")
play "D4:0.5 C4:1"
look()
play "E4:0.5 F4:0.5"
look()
play "C4:1"
look()
screenshot "staff-play-playing.png"
play "C4:0.25 C4:0.25 C4:0.25 C4:0.25"
look()
play "D4:0.25 D4:0.25 D4:0.25 D4:0.25"
look()
play "-:0.2 E4:0.3"
look()
play "D4:0.5"
look()
play "C4:1"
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
tap(s .. "/TopBar/GameModeButton")
expectText(s .. "/TopBar/GameModeButton/label", "试听")
expectText(s .. "/TopBar/Buttons/MetroButton/label", "节拍器 OFF")
expect(not visible(s .. "/sheet/Score"), "listening keeps no score")
tap(s .. "/TopBar/BackButton")
