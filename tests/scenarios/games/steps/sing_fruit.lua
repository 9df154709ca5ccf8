-- The sing fruit game (93): after a count of three the score scrolls under the cursor with its backing, and the
-- child sings along into the microphone.
local sing_ = {}

--- Where the game is: under the game show's host unless told (a homework scene hosts it too).
function sing_.at(host)
  sing_.game = host .. "SingFruitGameLayer(Clone)/"
  sing_.count = sing_.game .. "CountDownPanel(Clone)/centerBg"
  sing_.points = sing_.game .. "Bg/ScorePanel/Text"
end
sing_.at("GameShowScene/Host/")

-- "小星星" at 72 a minute after its bar of rest: quarters of 0.83 s, halves of 1.67 s, eighths of 0.42 s, each sung
-- a little short.
local rest = "-:3.33 "
local first = "C4:0.78 -:0.05 C4:0.78 -:0.05 G4:0.78 -:0.05 G4:0.78 -:0.05 A4:0.78 -:0.05 A4:0.78 -:0.05 G4:1.62 -:0.05 "
local second = "F4:0.37 -:0.05 F4:0.37 -:0.05 E4:0.37 -:0.05 E4:0.37 -:0.05 D4:0.78 -:0.05 D4:0.78 -:0.05 " ..
               "C4:1.62 -:0.05 C4:1.62"
-- The first half sung right, the second a fourth too high: in time, but never the right note.
local secondWrong = "A#4:0.37 -:0.05 A#4:0.37 -:0.05 A4:0.37 -:0.05 A4:0.37 -:0.05 G4:0.78 -:0.05 G4:0.78 -:0.05 " ..
                    "F4:1.62 -:0.05 F4:1.62"
sing_.song = { whole = { rest .. first, second }, half = { rest .. first, secondWrong } }

--- The same lines sung at another tempo (beats a minute): every length stretched by 72 / tempo.
function sing_.atTempo(lines, tempo)
  local out = {}
  for i, line in ipairs(lines) do
    out[i] = line:gsub(":(%d+%.?%d*)", function(n) return string.format(":%.3f", tonumber(n) * 72 / tempo) end)
  end
  return out
end

--- Waits for the count of three, and returns once the score starts.
function sing_.countIn(timeout)
  waitUntil(function() return visible(sing_.count) end, timeout or 30, "the count of three")
  waitUntil(function() return not visible(sing_.count) end, 6, "the start of the score")
end

--- Sings the lines of a song (`sing_.song.whole`), taking a look and a picture after its first line.
function sing_.sing(lines, afterFirst)
  for i, line in ipairs(lines) do
    sing(line)
    if i == 1 and afterFirst then afterFirst() end
  end
end

--- The points shown, as a number.
function sing_.pointsShown()
  -- Beside the teacher's video the points stand in the video's band.
  local beside = sing_.game .. "TeacherVideo/ScorePanel/Text"
  return tonumber(text(exists(beside) and beside or sing_.points)) or -1
end

--- The run's reports on the server.
function sing_.reports() return requests("mini/upload_data/") end

return sing_
