-- Times each note played on the melodica into the microphone, from the moment it starts sounding, until the bell
-- game has scored it, on the app's clock: "Two tigers" an octave above the written tune, each note on its beat.
local game = "HomeWorkScene/HomeWorkContainer/GWait_RhythmPressClockNew2(Clone)/"
local tune = {
  { 2.667, "C5" }, { 3.333, "D5" }, { 4.0, "E5" }, { 4.667, "C5" }, { 5.333, "C5" }, { 6.0, "D5" }, { 6.667, "E5" },
  { 7.333, "C5" }, { 8.0, "E5" }, { 8.667, "F5" }, { 9.333, "G5" }, { 10.667, "G5" }, { 11.333, "A5" },
  { 12.0, "B5" }, { 12.667, "C6" },
}
local midi = { C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84 }
step "open the melodica bells and wait through the count of three"
openCard("games", "bells-96")
waitUntil(function() return visible(game .. "CountDownPanel(Clone)/centerBg") end, 30, "the count of three")
waitUntil(function() return not visible(game .. "CountDownPanel(Clone)/centerBg") end, 6, "the start of the score")
local start = now()
local function score() return tonumber(text(game .. "scoreObj/scoreTxt")) or 0 end
-- Whether the score grows past `before` within `seconds`; frame by frame, so that the time is a frame's.
local function scoredWithin(seconds, before)
  local deadline = now() + seconds
  while now() < deadline do
    if score() > before then return true end
    frames(1)
  end
  return score() > before
end
step "play each note on its beat and time its bell"
local worst, heard = 0, 0
for _, note in ipairs(tune) do
  local at = start + note[1]
  if at > now() then wait(at - now()) end
  local before = score()
  local began = now()
  -- Heard from now on; `play` would wait out the note before it returns.
  __hear({ { midi[note[2]], 0.45, 0 } }, "instrument")
  if scoredWithin(0.6, before) then
    heard = heard + 1
    worst = math.max(worst, now() - began)
  end
end
log(("bells heard: %d of %d, worst after %.3f s"):format(heard, #tune, worst))
