-- Steps on the lesson player that its scenarios share.
local player = {}

--- Shows the player's bars (they hide while a lesson plays) with a tap on the video, unless they show already.
--- `root` is the player's path, "ZEZErizuz/Player/" or "ROZEriruZuzidUvaviv/Player/".
function player.showBars(root)
  if not visible(root .. "controlContentNode/bottomNode/playButton") then tap({ 300, 420 }) frames(2) end
end

--- A drag across the video moves the lesson on (checked by the time shown).
function player.dragMovesOn(root)
  local time = root .. "controlContentNode/bottomNode/playTime"
  local before = text(time)
  drag({ 400, 400 }, { 700, 400 }, 0.5)
  frames(3)
  local after = text(time)
  expect(after > before, "the drag moved the lesson on: " .. before .. " → " .. after)
end

return player
