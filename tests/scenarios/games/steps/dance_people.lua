-- The dancing people: the notes scroll to the judge circle, each the picture of a move; the child taps that move's
-- button as the note reaches the circle.
local looks = require "steps.looks"
local people = {}

people.game = "GameShowScene/Host/DancePeopleGamePanel(Clone)/"
people.card = "GameShowScene/GameOverPanel/Card/Content"
local notes = people.game .. "BeatOriPos"

-- The moves as the score has them, a bar to count in at 80 beats a minute: seconds from the start of play and the
-- button of each note (on the staff's first line a clap, the second a snap, the third a kick, above a stomp).
people.notes = {
  { 3.0, "Clap" }, { 3.75, "Clap" }, { 4.5, "Stomp" }, { 5.25, "Stomp" },
  { 6.0, "Snap" }, { 6.75, "Snap" }, { 7.5, "ShootmLegs" },
  { 9.0, "Clap" }, { 9.75, "Snap" }, { 10.5, "ShootmLegs" }, { 11.25, "Stomp" },
  { 12.0, "Clap" }, { 12.75, "Clap" }, { 13.5, "Snap" },
}

--- Taps along with the music from `start` until the end card: note n (from 1) on its own button as it is due,
--- unless `play.skip(n)` lets it pass or `play.wrong(n)` taps another move; a screenshot after `play.shotAfter`
--- notes. Gives how many notes were tapped right.
function people.play(start, play)
  local right = 0
  for n, note in ipairs(people.notes) do
    local at = start + note[1] - 0.02
    if at > now() then wait(at - now()) end
    if play.wrong and play.wrong(n) then
      tap(people.game .. "Buttons/" .. (note[2] == "Clap" and "Stomp" or "Clap"))
    elseif not (play.skip and play.skip(n)) then
      tap(people.game .. "Buttons/" .. note[2])
      right = right + 1
    end
    if n == play.shotAfter then
      wait(0.4) -- the judgement's label has nearly grown to its size, and shows for another tenth of a second
      looks.check(play.shot)
      screenshot(play.shot .. ".png")
    end
  end
  return right
end

--- Waits for the first note on the lane (placed on the first frame of play) and looks at the start; gives the app
--- time the play began at.
function people.start(shot)
  waitUntil(function() return exists(notes .. "/BeatNote0") end, 30, "the first note")
  local start = now() - 1 / 60
  wait(0.5)
  looks.check(shot)
  screenshot(shot .. ".png")
  return start
end

function people.endCard(shot)
  waitUntil(people.card, 15, "the end card")
  wait(2)
  looks.check(shot)
  screenshot(shot .. ".png")
  return text(people.card)
end

return people
