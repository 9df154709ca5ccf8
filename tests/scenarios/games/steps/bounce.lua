-- The bounce-off-master game: crab monsters march along the guitar's strings; the orange group is played.
local bounce = {}

bounce.game = "GameShowScene/Host/BounceOffMasterPrefab(Clone)/"
bounce.strip = bounce.game .. "StaveLayer/MasterContent/"
bounce.card = "GameShowScene/GameOverPanel/Card/Content"

--- Waits until group `index` (from 0) has come out of the sea, the one to play once the groups before it are gone.
function bounce.waitForGroup(index, timeout)
  waitUntil(function() return visible(bounce.strip .. "masters_" .. index) end, timeout or 20,
            "monster group " .. index)
end

--- Waits until group `index` has been knocked away.
function bounce.waitKnocked(index, timeout)
  waitUntil(function() return not visible(bounce.strip .. "masters_" .. index) end, timeout or 8,
            "monster group " .. index .. " knocked away")
end

--- The end card's words, once it has faded in.
function bounce.endCard(timeout)
  waitUntil(bounce.card, timeout or 40, "the end card")
  wait(2)
  return text(bounce.card)
end

return bounce
