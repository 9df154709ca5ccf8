-- The chord point of the "小星星" song path on the guitar: its four games, the chords strummed into the microphone.
-- The warm-up is passed by one lap in order; the timed game is lost in silence and offers another try, then won;
-- the game to the backing track and the one by names alone pass above 60%. "下一关" follows each game but the last,
-- "继续章节" the last, and the path goes on to its first segment.
local looks = require "steps.looks"
local panel = "ScorePractice/gameHost/PracticeGamePanel"
local result = "ScorePractice/PracticeResultPanel"
local strums = { C = "C3 E3 G3 C4 E4", F = "F2 C3 F3 A3 C4 F4", G = "G2 B2 D3 G3 B3 G4" }
local order = { "C", "F", "G" }

-- The level bars of every diagram's strings stand inside its grid, however loud a string sounds.
local function barsOutOfTheirGrid()
  local out = {}
  for _, p in ipairs(measured().pictures) do
    local grid = p.path:match("^(.*/chordBorder)/string%d$")
    local g = grid and find(grid)
    if g and p.shown[4] > 0 then
      local top, bottom = math.max(p.shown[2], p.shown[2] + p.shown[4]), math.min(p.shown[2], p.shown[2] + p.shown[4])
      local gTop, gBottom = math.max(g.rect[2], g.rect[2] + g.rect[4]), math.min(g.rect[2], g.rect[2] + g.rect[4])
      if top > gTop + 1 or bottom < gBottom - 1 then out[#out + 1] = p.path end
    end
  end
  return out
end

local function countIn()
  waitUntil(function() return visible(panel .. "/cuttimepanel") end, 10, "the count-in")
  waitUntil(function() return not visible(panel .. "/cuttimepanel") end, 6, "the end of the count-in")
end

local function showsResult(button, timeout)
  waitUntil(function() return visible(result .. "/buttom/again") end, timeout or 20, "the result")
  wait(0.5)
  expectText(result .. "/buttom/again/Text", button)
end

-- The step-by-step games: each chord strummed once it is due, the strip sliding on between them. The diagram due is
-- the one framed, once the strip has slid it to its place: on a slow frame the slide takes longer, and a chord
-- strummed before its diagram is framed is heard for the one before.
local function framed()
  local content = panel .. "/strip/content"
  for _, name in ipairs(find(content).childNames) do
    if visible(content .. "/" .. name .. "/chordBox") then return content .. "/" .. name end
  end
end
local function playInOrder(count)
  local last
  for i = 1, count do
    local due
    waitUntil(function()
      due = framed()
      return due ~= nil and due ~= last
    end, 5, "chord " .. i .. " framed on the strip")
    strum(strums[order[(i - 1) % 3 + 1]], 1.2)
    last = due
    wait(0.8)
  end
end

-- The games to a beat: each diagram strummed as it reaches the judging line, the next one to reach it being the
-- nearest still right of it; `skip` lists diagrams left silent. Each strum starts as its diagram's centre meets the
-- line, so that what is heard there is what that diagram is judged on.
local strip = panel .. "/strip"
local function centre(path)
  local r = find(path).rect
  return r[1] + r[3] / 2
end
local function nextDiagram()
  local line = centre(strip .. "/anchor")
  local nearest
  for _, name in ipairs(find(strip .. "/content").childNames) do
    local path = strip .. "/content/" .. name
    if visible(path) then
      local x = centre(path)
      if x > line + 1 and (not nearest or x < nearest.x) then nearest = { path = path, x = x } end
    end
  end
  return nearest and nearest.path
end
local function playAlong(diagrams, skip)
  for i = 1, diagrams do
    local diagram
    waitUntil(function()
      diagram = nextDiagram()
      return diagram ~= nil
    end, 20, "diagram " .. i .. " coming to the line")
    waitUntil(function() return centre(diagram) <= centre(strip .. "/anchor") end, 20, "diagram " .. i .. " at the line")
    if not (skip and skip[i]) then strum(strums[order[(i - 1) % 3 + 1]], 1.1) end
  end
end

step "the warm-up: the song's chords in order, one lap"
openCard("practice", "song-path")
waitUntil(function() return exists(panel .. "/strip") end, 20, "the chord games")
expectText(panel .. "/cuttimepanel/title", "和弦热身")
looks.shot "song-path-chords-start"
countIn()
looks.shot "song-path-chords-diagrams"
expectText(panel .. "/top/rankNumPn/Text", "<size=70>0</size>/1")
strumming(strums.G, 1.2)
wait(0.8)
local bars = 0
for _, p in ipairs(measured().pictures) do
  if p.path:find("/chordBorder/string%d$") and p.shown[4] > 0 then bars = bars + 1 end
end
expect(bars > 0, "the strings heard show their level bars")
local out = barsOutOfTheirGrid()
expect(#out == 0, "the level bars stand inside their grid: " .. table.concat(out, ", "))
wait(1.2)
expectText(panel .. "/top/rankNumPn/Text", "<size=70>0</size>/1")
-- Each strum is one answer, as its strings show it: the G where the C is due once wrong, the chords in order right.
expect(traced("answer", "wrong") == 1 and traced("answer", "right") == 0,
       ("the G strummed for the C is one wrong answer (%d wrong, %d right)"):format(traced("answer", "wrong"),
                                                                              traced("answer", "right")))
playInOrder(3)
showsResult("下一关")
expect(traced("answer", "right") == 3, ("the three chords in order are three right answers, not %d"):format(
  traced("answer", "right")))
expect(visible(result .. "/center/simpleResultImg"), "the simple result")
looks.shot "song-path-chords-warmup"
tap(result .. "/buttom/again")

step "the timed game, lost in silence, offers another try"
countIn()
expect(visible(panel .. "/top/GameCutTimePn"), "the clock shows")
showsResult("再弹一次", 40)
expectText(panel .. "/top/realNumlText", "0")
expect(not visible(panel .. "/strip") and not visible(panel .. "/top"), "the strip and its counters wait under the card")
looks.shot "song-path-chords-lost"
tap(result .. "/buttom/again")

step "the timed game, won"
countIn()
expect(visible(panel .. "/strip") and visible(panel .. "/top"), "and are back for the next game")
playInOrder(7)
expect(tonumber(text(panel .. "/top/realNumlText")) >= 5, "five chords or more: " .. text(panel .. "/top/realNumlText"))
looks.shot "song-path-chords-timed"
showsResult("下一关", 40)
tap(result .. "/buttom/again")

step "to the backing track at 60: fifteen diagrams of eighteen"
countIn()
expect(visible(panel .. "/strip/ticks"), "the rhythm ticks run under the strip")
local wrongBefore, rightBefore = traced("answer", "wrong"), traced("answer", "right")
playAlong(18, { [5] = true, [11] = true, [16] = true })
showsResult("下一关", 30)
expect(traced("answer", "wrong") - wrongBefore == 3 and traced("answer", "right") - rightBefore == 15,
       ("the three silent diagrams wrong, the fifteen strummed right (%d wrong, %d right)"):format(
         traced("answer", "wrong") - wrongBefore, traced("answer", "right") - rightBefore))
expect(visible(result .. "/center/normalResult"), "the detailed result")
wait(3)
expectText(result .. "/center/normalResult/circleBg/percent", "83%")
looks.shot "song-path-chords-precision"
tap(result .. "/buttom/again")

step "by the names alone at 80: every diagram"
countIn()
-- The names are all the child has to go by: each reads on its glassy card where it is judged, over the stage's dark
-- middle (drawn in ink).
waitUntil(function() return nextDiagram() ~= nil end, 10, "the names on the strip")
local names = 0
for _, t in ipairs(measured().texts) do
  local card = t.path:match("^(.*/strip/content/[^/]+)/OnlyNameText$")
  if card then
    names = names + 1
    local ratio = looks.contrast(t.path, { "#3B3355FF", card })
    expect(ratio >= 3, ("the name %s reads on its card over the stage (contrast %.1f)"):format(t.text, ratio))
  end
end
expect(names > 0, "the strip shows the chords' names")
screenshot "song-path-chords-names-play.png"
playAlong(18)
showsResult("继续章节", 30)
wait(3)
expectText(result .. "/center/normalResult/circleBg/percent", "100%")
looks.shot "song-path-chords-names"

step "the path goes on to its first segment"
tap(result .. "/buttom/again")
waitUntil(function() return visible("ScorePractice/staveParent/stavecuttimepanel") end, 10, "the first segment")
expect(text("ScorePractice/staveParent/stavecuttimepanel/title"):find("当前段落:1", 1, true) ~= nil,
       "segment 1: " .. text("ScorePractice/staveParent/stavecuttimepanel/title"))
expect(#trace("error") == 0, "no fault")
