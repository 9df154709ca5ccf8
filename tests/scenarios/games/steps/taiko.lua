-- Playing the taiko game's festival drums: a bar to count in at 80 beats a minute, then ten notes: Bass, Bass, Tone,
-- (rest), Slap, Bass, Tone, Bass and Tone together, Bass, Slap, Tone.
local looks = require "steps.looks"
local taiko = {}

taiko.game = "GameShowScene/Host/PanelTaikoExpert(Clone)/"
taiko.panel = taiko.game .. "ResultPanel/"
local parts = { B = "Drum/Parts/BassFace", T = "Drum/Parts/ToneEdge", S = "Drum/Parts/SlapSide" }

-- The notes as the score has them: seconds from the start and the parts they want.
taiko.notes = {
  { 3.0, "B" }, { 3.75, "B" }, { 4.5, "T" }, { 6.0, "S" }, { 6.75, "B" }, { 7.5, "T" }, { 8.25, "BT" },
  { 9.0, "B" }, { 9.75, "S" }, { 10.5, "T" },
}

--- Opens the game from its card and waits for the first note on the lane; gives the app time the play began at.
function taiko.open()
  openCard("games", "taiko")
  -- The first note is placed on the first frame of play, still right of the screen.
  waitUntil(function() return exists(taiko.game .. "BeatOriPos/BeatNote0") end, 20, "the first note on the lane")
  return now() - 1 / 60
end

--- Strikes every note a little before it reaches the circle, so that the press is judged as it arrives; two letters
--- are two fingers at once. The note numbered `quick` is struck by a quick tap, lifted at once, as a click is.
function taiko.strike(start, shot, quick)
  for i, note in ipairs(taiko.notes) do
    local lead, held = 0.07, 0.15
    if i == quick then lead, held = 0.04, 0.02 end
    local at = start + note[1] - lead
    if at > now() then wait(at - now()) end
    local wanted = note[2]
    if #wanted == 1 then
      hold(taiko.game .. parts[wanted], held)
    else
      press({ taiko.game .. parts[wanted:sub(1, 1)], taiko.game .. parts[wanted:sub(2, 2)] }, 0.15)
    end
    if i == 7 then
      looks.check(shot .. "-playing")
      screenshot(shot .. "-playing.png")
    end
  end
end

--- Waits for the result panel at the end of the score.
function taiko.result()
  waitUntil(function() return visible(taiko.panel .. "Score/PassText") end, 20, "the result panel")
  -- The card lies clear of the host's back and pause buttons, and its shares stay inside it.
  local card = find(taiko.panel .. "Card").rect
  for _, button in ipairs({ "GameShowScene/Back", "GameShowScene/PlayCtrl" }) do
    local b = find(button).rect
    expect(b[1] + b[3] <= card[1] or b[1] >= card[1] + card[3],
           ("%s (%.0f..%.0f) beside the card (%.0f..%.0f)"):format(button, b[1], b[1] + b[3], card[1], card[1] + card[3]))
  end
  for _, row in ipairs({ "Perfect", "Great", "Good", "Miss" }) do
    local share = find(taiko.panel .. "ResultScorePanel/" .. row .. "/Percentage").rect
    expect(share[1] + share[3] <= card[1] + card[3] - 24,
           ("the %s share ends at %.0f, the card at %.0f"):format(row, share[1] + share[3], card[1] + card[3]))
  end
end

return taiko
