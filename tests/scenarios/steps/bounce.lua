-- The bounce games: crab monsters march along the guitar's strings; the orange group is played. Guard the beach in
-- the game show and the older bounce game of the developer scene play the same song; `strip` names another game's
-- strip of groups (the game show's by default).
local bounce = {}

bounce.game = "GameShowScene/Host/BounceOffMasterPrefab(Clone)/"
bounce.strip = bounce.game .. "StaveLayer/MasterContent/"
bounce.card = "GameShowScene/GameOverPanel/Card/Content"

--- Waits until group `index` (from 0) has come out of the sea, the one to play once the groups before it are gone.
function bounce.waitForGroup(index, timeout, strip)
  waitUntil(function() return visible((strip or bounce.strip) .. "masters_" .. index) end, timeout or 20,
            "monster group " .. index)
end

--- Waits until group `index` has been knocked away.
function bounce.waitKnocked(index, timeout, strip)
  waitUntil(function() return not visible((strip or bounce.strip) .. "masters_" .. index) end, timeout or 8,
            "monster group " .. index .. " knocked away")
end

--- Answers the song's five groups on the guitar: a note for each single crab (the three open strings, then the A
--- on the third string), a strum for the chord of the three; `after(i)` runs once group i is gone.
function bounce.answerTheSong(strip, after)
  local answers = { "E4:1.2", "B3:1.2", "G3:1.2", nil, "A3:1.2" }
  for i = 0, 4 do
    bounce.waitForGroup(i, nil, strip)
    if i == 3 then strum("G3 B3 E4", 1.5) else play(answers[i + 1]) end
    bounce.waitKnocked(i, nil, strip)
    if after then after(i) end
  end
end

--- The end card's words, once it has faded in.
function bounce.endCard(timeout)
  waitUntil(bounce.card, timeout or 40, "the end card")
  wait(2)
  return text(bounce.card)
end

return bounce
