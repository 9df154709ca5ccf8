-- Pressing the bells of "Twinkle, twinkle" (90 beats a minute, a bar of rests first): each note reaches the cursor
-- on its beat, and the bell of its degree is pressed a moment after.
local looks = require "steps.looks"
local bells = {}

bells.host = "HomeWorkScene/HomeWorkContainer/"
bells.twinkle = {
  { 2.667, "Clock_Do" }, { 3.333, "Clock_Do" }, { 4.0, "Clock_Sol" }, { 4.667, "Clock_Sol" },
  { 5.333, "Clock_La" }, { 6.0, "Clock_La" }, { 6.667, "Clock_Sol" },
  { 8.0, "Clock_Fa" }, { 8.667, "Clock_Fa" }, { 9.333, "Clock_Mi" }, { 10.0, "Clock_Mi" },
  { 10.667, "Clock_Re" }, { 11.333, "Clock_Re" }, { 12.0, "Clock_Do" },
}

--- Opens a bell game's card (none: the game is already opening) and waits through the count of three; gives the
--- game's path and the time play began.
function bells.open(card, game, shot)
  if card then openCard("games", card) end
  local path = bells.host .. game .. "(Clone)/"
  waitUntil(function() return visible(path .. "CountDownPanel(Clone)/centerBg") end, 30, "the count of three")
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  waitUntil(function() return not visible(path .. "CountDownPanel(Clone)/centerBg") end, 6, "the start of the score")
  return path, now()
end

--- Presses the bells of the notes whose numbers are listed (all when none are), each just after its beat.
function bells.press(path, start, which, shot)
  local chosen = {}
  for _, i in ipairs(which or {}) do chosen[i] = true end
  for i, note in ipairs(bells.twinkle) do
    if not which or chosen[i] then
      local at = start + note[1] + 0.05
      if at > now() then wait(at - now()) end
      tap(path .. "clocks/" .. note[2] .. "/body")
      if i == 5 then
        looks.check(shot .. "-playing")
        bells.signaturesKept(path)
        bells.bandOnCursor(path)
        screenshot(shot .. "-playing.png")
      end
    end
  end
end

--- Presses all eight bells at once, both hands flat on them, just after each note's beat: the right bell is always
--- among them.
bells.names = { "Clock_Do", "Clock_Re", "Clock_Mi", "Clock_Fa", "Clock_Sol", "Clock_La", "Clock_Ti", "Clock_Do_H" }
function bells.pressAll(path, start)
  local all = {}
  for _, name in ipairs(bells.names) do all[#all + 1] = path .. "clocks/" .. name .. "/body" end
  for _, note in ipairs(bells.twinkle) do
    local at = start + note[1] + 0.05
    if at > now() then wait(at - now()) end
    press(all, 0.1)
  end
end

--- Once the score has scrolled, its clef and time still stand at the staff's left, and the staff begins right of
--- the host's way back, so that the clef rising over the top line never stands behind it.
function bells.signaturesKept(path)
  expect(visible(path .. "mnPractice/staveHead/track-0/signatures"), "the clef and time stay at the staff's left")
  local back, staff = find(bells.host:match("^[^/]+") .. "/Back").rect, find(path .. "mnPractice/mnLayer").rect
  expect(staff[1] >= back[1] + back[3], ("the staff (from %.0f) begins right of the way back (to %.0f)"):format(
    staff[1], back[1] + back[3]))
end

--- Where the pale band behind the cursor shows, it stands centred on the cursor, where a bell rung right sparkles.
function bells.bandOnCursor(path)
  if not visible(path .. "mnPractice/cursorLine/NoteBg") then return end
  local band, cursor = find(path .. "mnPractice/cursorLine/NoteBg").rect, find(path .. "particalParent").rect
  local middle, at = band[1] + band[3] / 2, cursor[1] + cursor[3] / 2
  expect(math.abs(middle - at) <= 2, ("the cursor's band (around %.0f) stands on the cursor (%.0f)"):format(middle, at))
  -- It holds the note being pressed and no more: the next note's head, which begins where its beat does, lies
  -- beyond the band's right edge.
  local beats = path .. "mnPractice/mnLayer/content/track-0/beatContentNode/"
  local next
  for _, name in ipairs(find(beats).childNames) do
    local x = find(beats .. name).rect[1]
    if x > at + 10 and (not next or x < next) then next = x end
  end
  if next then
    expect(band[1] + band[3] <= next + 1, ("the cursor's band (to %.0f) reaches the next note's head (from %.0f)"):format(
      band[1] + band[3], next))
  end
end

bells.tigers = {
  { 2.667, "C5" }, { 3.333, "D5" }, { 4.0, "E5" }, { 4.667, "C5" }, { 5.333, "C5" }, { 6.0, "D5" }, { 6.667, "E5" },
  { 7.333, "C5" }, { 8.0, "E5" }, { 8.667, "F5" }, { 9.333, "G5" }, { 10.667, "G5" }, { 11.333, "A5" },
  { 12.0, "B5" }, { 12.667, "C6" },
}

--- Plays the notes of "Two tigers" on the melodica, an octave above the written tune, each on its beat.
function bells.blow(start, shot)
  for i, note in ipairs(bells.tigers) do
    local at = start + note[1]
    if at > now() then wait(at - now()) end
    play(note[2] .. ":0.45")
    if i == 5 then
      looks.check(shot .. "-playing")
      bells.signaturesKept(bells.host .. "GWait_RhythmPressClockNew2(Clone)/")
      screenshot(shot .. "-playing.png")
    end
  end
end

--- The result card over the review of the score: the game's own badge is gone, and the half-size staff (40 high
--- on the screen, its clef and low heads reaching 20 beyond) lies whole between the card's foot and the screen's.
function bells.review(game)
  expect(not visible(game .. "scoreObj"), "the game's score badge is not left on its result")
  expect(not visible("effectImg(Clone)"), "no note of the review keeps the ring of a bell rung right")
  expect(visible(game .. "mnPractice/reviewPaper"), "the review lies on its own paper, not on the floor")
  local card = find(game .. "PianoResultRankPanel/Card").rect
  local layer = find(game .. "mnPractice/mnLayer").rect
  local middle = layer[2] + layer[4] / 2
  expect(middle + 60 <= card[2] and middle - 60 >= 0,
         ("the review's staff (around %.0f) lies between the card's foot (%.0f) and the screen's"):format(middle, card[2]))
  -- The band runs across the screen, past the card's sides, so that the card's edges cut no note off.
  local width = screenSize()[1]
  expect(layer[1] >= 0 and layer[1] + layer[3] <= width and layer[1] < card[1] - 100 and
         layer[1] + layer[3] > card[1] + card[3] + 100,
         ("the review's band (%.0f..%.0f) spans the screen past the card (%.0f..%.0f)"):format(
           layer[1], layer[1] + layer[3], card[1], card[1] + card[3]))
  -- The card's shade stops at the card's foot: the review under it reads, not dimmed as the play left behind.
  local shade = find(game .. "PianoResultRankPanel/Dimmer").rect
  local paper = find(game .. "mnPractice/reviewPaper").rect
  expect(shade[2] >= paper[2] + paper[4] - 8 and shade[2] <= card[2] + 1,
         ("the shade (from %.0f up) leaves the review's paper (up to %.0f) clear"):format(shade[2], paper[2] + paper[4]))
  -- What the review draws (its clef, notes and lines) lies on its paper, none of it rising past the paper's edge.
  -- The clef and key stand in a head of their own beside the staff.
  local review = { game .. "mnPractice/mnLayer/", game .. "mnPractice/staveHead/" }
  local function inReview(path)
    for _, under in ipairs(review) do
      if path:sub(1, #under) == under then return true end
    end
    return false
  end
  for _, sprite in ipairs(measured().sprites) do
    local r = sprite.shown
    if inReview(sprite.path) and r[3] > 0 and r[4] > 0 then
      expect(r[1] >= paper[1] - 1 and r[2] >= paper[2] - 1 and r[1] + r[3] <= paper[1] + paper[3] + 1 and
             r[2] + r[4] <= paper[2] + paper[4] + 1,
             ("%s (%.0f..%.0f high) lies on the review's paper (%.0f..%.0f)"):format(
               sprite.path:sub(#game + 1), r[2], r[2] + r[4], paper[2], paper[2] + paper[4]))
    end
  end
  bells.lowDoLedgers(game)
end

--- Every low Do of the score, under the staff, stands on its ledger line: its beat draws two bars, the stem and the
--- ledger line (a note on the staff draws its stem alone).
function bells.lowDoLedgers(game)
  local track = game .. "mnPractice/mnLayer/content/track-0/"
  local custom = find(track .. "customContentNode")
  local low = 0
  for _, beat in ipairs(custom and custom.childNames or {}) do
    if exists(track .. "customContentNode/" .. beat .. "/RhythmClockNodePar(Clone)/Clock_Do") then
      low = low + 1
      local bars = 0
      for _, part in ipairs(find(track .. "beatContentNode/" .. beat).childNames) do
        if part == "imageNode" then bars = bars + 1 end
      end
      expect(bars == 2, ("the low Do of %s has a stem and a ledger line, not %d bars"):format(beat, bars))
    end
  end
  expect(low > 0, "the review shows the tune's low Do")
end

--- Where a panel shown over the game hangs: over the host, or on the panel layer.
function bells.panel(name)
  for _, at in ipairs({ bells.host, "HomeWorkScene/", "MainCanvas/PanelLayer/" }) do
    if exists(at .. name) then return at .. name end
  end
  return bells.host .. name
end

bells.look = looks.check

return bells
