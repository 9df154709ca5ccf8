-- options: --game 88
-- The grand-staff game's first part waits at its first note for a child who plays nothing: every ten seconds it
-- makes the note pulse and says to play it, and while it is saying so it does not take its own words for the
-- child's note; the note played after the call is heard.
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = playAlong.grandGame

local function calls()
  local n = 0
  for _, s in ipairs(trace("sound")) do if s.name:find("play_the_note.mp3", 1, true) then n = n + 1 end end
  return n
end

step "the score waits at its first note, and calls the child to it"
waitUntil(game .. "/MaskPanel", 15, "the game")
playAlong.waitForPlay(game)
wait(1)
local waitedFrom = now()
waitUntil(function() return calls() == 1 end, 15, "the first call")
expect(now() - waitedFrom >= 9, ("called after %.1f s of waiting"):format(now() - waitedFrom))
expect(find(playAlong.keyPath(game, "C4")).color == "#00FE30FF", "the waiting note's key stays lit: " ..
       find(playAlong.keyPath(game, "C4")).color)
looks.check "grand_staff_called"
screenshot "grand_staff_called.png"

step "the right note played while the call sounds is not taken: the game does not listen to itself"
play "C4:0.6"
wait(0.5)
expectText(game .. "/ScoreBg/ScoreText", "0")

step "once the call is over the note is heard"
wait(2.5)
play "C4:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "10" end, 3, "the note heard")

step "a child who goes on playing is not called"
playAlong.playHeard(game, { "C4", "G4", "G4" })
expect(calls() == 1, "one call only: " .. calls())
