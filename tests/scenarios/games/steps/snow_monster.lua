-- Playing melody memory (game 87) as a child: it plays a melody, says "your turn", and the child plays it back.
local snow = {}

snow.game = "GameShowScene/Host/GWait_PianoGameSnowMonsterPrefab(Clone)"

--- How many times "your turn" has been said.
function snow.turns()
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find("your_turn", 1, true) then n = n + 1 end end
  return n
end

--- Waits until "your turn" has been said `n` times, and to its end: the child's turn is open.
function snow.childsTurn(n)
  waitUntil(function() return snow.turns() >= n end, 40, "the child's turn")
  wait(5)
end

return snow
