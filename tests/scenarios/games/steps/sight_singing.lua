-- The sight-singing game as the challenge host shows it, and the songs of its samples sung into the microphone.
local sing_ = {}

sing_.game = "Canvas/HomeWorkContainer/MNModeSingLayer(Clone)/"
sing_.count = sing_.game .. "countdownContentNode"
sing_.panel = sing_.game .. "resultPanel/"
sing_.top = sing_.panel .. "topPanel/"

-- "两只老虎" at 80 a minute after its bar of rest: quarters of 0.75 s, halves of 1.5 s, each sung a little short.
sing_.tigers = {
  "-:3 C4:0.7 -:0.05 D4:0.7 -:0.05 E4:0.7 -:0.05 C4:0.7 -:0.05 C4:0.7 -:0.05 D4:0.7 -:0.05 E4:0.7 -:0.05 C4:0.7 -:0.05",
  "E4:0.7 -:0.05 F4:0.7 -:0.05 G4:1.45 -:0.05 E4:0.7 -:0.05 F4:0.7 -:0.05 G4:1.45 -:0.05",
  "C4:0.7 -:0.05 G3:0.7 -:0.05 C4:1.45 -:0.05 C4:0.7 -:0.05 G3:0.7 -:0.05 C4:1.45 -:0.05",
}
-- The same song a fourth too high: in time, but never the right note.
sing_.tigersWrong = {
  "-:3 F4:0.7 -:0.05 G4:0.7 -:0.05 A4:0.7 -:0.05 F4:0.7 -:0.05 F4:0.7 -:0.05 G4:0.7 -:0.05 A4:0.7 -:0.05 F4:0.7 -:0.05",
  "A4:0.7 -:0.05 A#4:0.7 -:0.05 C5:1.45 -:0.05 A4:0.7 -:0.05 A#4:0.7 -:0.05 C5:1.45 -:0.05",
  "F4:0.7 -:0.05 C4:0.7 -:0.05 F4:1.45 -:0.05 F4:0.7 -:0.05 C4:0.7 -:0.05 F4:1.45 -:0.05",
}

--- Waits for the count-in and checks its numbers (4 3 2 1 unless told); returns once the run starts.
function sing_.countIn(numbers)
  local heard = require "steps.heard"
  local counts = { heard.countIn, "mp3/number/" }
  waitUntil(function() return find(sing_.count) and find(sing_.count).active end, 20, "the count-in")
  local seen = {}
  -- Its first number may have sounded a moment before this step saw it; a count-in that a tap has just replaced
  -- may have knocked once in that moment too.
  local since = now() - 0.5
  while find(sing_.count).active do
    local n = text(sing_.count .. "/countdownTextNode")
    if seen[#seen] ~= n then seen[#seen + 1] = n end
    frames(1)
  end
  numbers = numbers or "4 3 2 1"
  expect(table.concat(seen, " ") == numbers, "the count-in counts " .. numbers .. ": " .. table.concat(seen, " "))
  local sounded = heard.count(counts, since)
  expect(sounded >= #seen, "every number of the count-in is heard: " .. sounded .. " of " .. #seen)
end

-- "小星星" in two segments of the score: measures 1 to 3, then 4 to 7, each from its first beat.
sing_.twinkleFirst = "C4:0.7 -:0.05 C4:0.7 -:0.05 G4:0.7 -:0.05 G4:0.7 -:0.05 A4:0.7 -:0.05 A4:0.7 -:0.05 G4:1.45 -:0.05 " ..
                     "F4:0.7 -:0.05 F4:0.7 -:0.05 E4:0.7 -:0.05 E4:0.7 -:0.05"
sing_.twinkleSecond = "D4:0.7 -:0.05 D4:0.7 -:0.05 C4:1.45 -:0.05 G4:0.7 -:0.05 G4:0.7 -:0.05 F4:0.7 -:0.05 F4:0.7 -:0.05 " ..
                      "E4:0.7 -:0.05 E4:0.7 -:0.05 D4:1.45 -:0.05 G4:0.7 -:0.05 G4:0.7 -:0.05 F4:0.7 -:0.05 F4:0.7 -:0.05"
sing_.twinkleWhole = { "-:3 " .. sing_.twinkleFirst, sing_.twinkleSecond, "E4:0.7 -:0.05 E4:0.7 -:0.05 D4:1.45 -:0.05" }

function sing_.song(lines)
  for _, line in ipairs(lines) do sing(line) end
end

--- How many of a result row's five stars are lit (`StarNode2` pitch, 3 rhythm, 4 whole); every star that is not
--- shows the kit's dashed outline under it.
function sing_.starsLit(row)
  local lit = 0
  for i = 1, 5 do
    local star, off = find(sing_.top .. "starContent/" .. row .. "/star" .. i), sing_.top .. "starContent/" .. row .. "/off" .. i
    expect(star.sprite:find("star_on", 1, true) and visible(off), row .. " star " .. i .. " stands on its outline")
    if star.color == "#FFFFFFFF" then lit = lit + 1
    else expect(star.color == "#FFFFFF00", row .. " star " .. i .. " is lit or not there: " .. star.color) end
  end
  return lit
end

--- How many note heads of the staff under `staff` (the game's card or the result's sheet) show each colour.
function sing_.headColours(staff)
  local beats = (staff or sing_.game .. "staffCard/staff") .. "/content/track-0/beatContentNode"
  local counts = {}
  for _, name in ipairs(find(beats).childNames) do
    local head = find(beats .. "/" .. name .. "/imageNode-doColor")
    if head then counts[head.color] = (counts[head.color] or 0) + 1 end
  end
  return counts
end

--- Every note on the scrolled staff, right of the clef and time kept at its left, has its syllable under its head.
function sing_.wordsUnderNotes()
  local track = sing_.game .. "staffCard/staff/content/track-0/"
  local staff, signs = find(sing_.game .. "staffCard/staff"), find(sing_.game .. "staffCard/staveHead/track-0/signatures")
  expect(staff and signs, "the staff and the clef and time at its left")
  -- A beat's node stands at its head's left; the head is under a space wide.
  local head = 20
  local words = {}
  for _, name in ipairs(find(track .. "lyricsContentNode").childNames) do
    local word = find(track .. "lyricsContentNode/" .. name .. "/lyricsNode")
    if word and word.visible then words[#words + 1] = word end
  end
  local notes = 0
  for _, name in ipairs(find(track .. "beatContentNode").childNames) do
    local x = find(track .. "beatContentNode/" .. name).rect[1]
    if exists(track .. "beatContentNode/" .. name .. "/imageNode-doColor") and x >= signs.rect[1] + head and
       x + head <= staff.rect[1] + staff.rect[3] then
      notes = notes + 1
      local under
      for _, word in ipairs(words) do
        if word.rect[1] <= x + head and word.rect[1] + word.rect[3] >= x then under = word end
      end
      expect(under, ("the note at x %.0f has its syllable under it"):format(x))
    end
  end
  expect(notes >= 3, "notes on the staff: " .. notes)
end

function sing_.result()
  waitUntil(function() return visible(sing_.top .. "letter/levelText") end, 15, "the result panel")
  wait(0.5)
  -- The panel's grade stands alone: the running points, the challenge's counter and its pause wait under it.
  expect(not visible(sing_.game .. "scoreNode") and not visible("Canvas/Counter") and not visible("Canvas/PlayCtrl"),
         "nothing of the play beside the result panel")
end

--- On the result panel the sung staff's words stand inside its sheet with room to spare under and over them.
function sing_.sheetHasRoom()
  local sheet = sing_.panel .. "staveParent/"
  local paper = find(sheet .. "paper").rect
  local track = sheet .. "staff/content/track-0/"
  local room, words, least = 16, 0, math.huge
  for _, name in ipairs(find(track .. "lyricsContentNode").childNames) do
    local word = find(track .. "lyricsContentNode/" .. name .. "/lyricsNode")
    if word and word.visible then
      words = words + 1
      local r = word.rect
      least = math.min(least, r[2] - paper[2], paper[2] + paper[4] - (r[2] + r[4]))
      expect(r[2] - paper[2] >= room and paper[2] + paper[4] - (r[2] + r[4]) >= room,
             ("the syllable %q stands at least %d clear of the sheet's border: %.0f under it"):format(
               word.text, room, r[2] - paper[2]))
    end
  end
  expect(words >= 3, "syllables under the sung staff: " .. words)
  log(("the sung staff's syllables stand %.0f or more inside its sheet"):format(least))
end

--- The one score post of the attempt, as the server kept it.
function sing_.postedOnce()
  waitUntil(function() return #requests("students/play_score/1401") > 0 end, 10, "the score post")
  wait(1)
  local sent = requests("students/play_score/1401")
  expect(#sent == 1, "the attempt is posted once, not " .. #sent)
  return sent[1]
end

return sing_
