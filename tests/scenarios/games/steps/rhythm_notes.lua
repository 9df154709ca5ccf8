-- Playing the scrolling notes of "Twinkle Rhythm": a bar of rests to count in, then nineteen notes (quarters, a run
-- of four beamed eighths, halves, a dotted half and a whole) and one more rest before the last bar.
local endings = require "steps.endings"
local looks = require "steps.looks"
local notes = {}

notes.game = "GameShowScene/Host/PanelRhythmGame(Clone)/"
notes.panel = notes.game .. "ResultPanel/"
notes.count = 24
notes.rests = { [0] = true, [1] = true, [2] = true, [3] = true, [22] = true }

--- Opens the game from its card and waits for the volcano's fireball to light the judge ring.
function notes.open()
  openCard("games", "rhythm-notes")
  waitUntil(function() return exists(notes.game .. "NoteClip/BeatOriPos/BeatNote0") end, 20, "the first note on the path")
  waitUntil(function() return visible(notes.game .. "Cycles/Cycle") end, 20, "the ring lit by the fireball")
end

local function centreX(path)
  local n = find(path)
  return n and n.rect and n.rect[1] + n.rect[3] / 2
end

--- Taps the play area as each sounding note reaches the ring; a screenshot once the beamed eighths are through.
function notes.tapAll(shot)
  local ring = centreX(notes.game .. "Cycles/Cycle")
  for i = 0, notes.count - 1 do
    if not notes.rests[i] then
      local note = notes.game .. "NoteClip/BeatOriPos/BeatNote" .. i
      waitUntil(function() local x = centreX(note); return x and x <= ring + 12 end, 30, "note " .. i .. " at the ring")
      tap(notes.game .. "TapArea")
      if i == 12 then
        looks.check(shot .. "-playing")
        screenshot(shot .. "-playing.png")
      end
    end
  end
end

--- Waits for the result panel, and holds it alone on the screen: the lane, the ring, the band and the host's pause
--- wait under it. Given when the play began, it also holds the panel's counts to the verdicts the play judged: every
--- note counted good or missed was judged, tapped or let pass.
function notes.result(since)
  waitUntil(function() return visible(notes.panel .. "Score/PassText") end, 30, "the result panel")
  endings.nothingBeside(notes.panel .. "Card", notes.panel:sub(1, -2), "the result panel")
  if not since then return end
  local right, wrong = 0, 0
  for _, e in ipairs(trace("answer")) do
    if e.t >= since then
      if e.name == "right" then right = right + 1 else wrong = wrong + 1 end
    end
  end
  local good, missed = text(notes.panel .. "ResultScorePanel/Good/Percentage"),
                       text(notes.panel .. "ResultScorePanel/Miss/Percentage")
  expect(tostring(right) == good and tostring(wrong) == missed,
         ("the panel counts %s good and %s missed; the play judged %d right and %d wrong"):format(good, missed, right,
                                                                                                 wrong))
end

return notes
