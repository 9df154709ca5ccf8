-- Steps on the lesson player that its scenarios share.
local player = {}

--- Shows the player's bars (they hide while a lesson plays) with a tap on the video, unless they show already.
--- `root` is the player's path, "ZEZErizuz/Player/" or "ROZEriruZuzidUvaviv/Player/".
function player.showBars(root)
  if not visible(root .. "controlContentNode/bottomNode/playButton") then tap({ 300, 420 }) frames(2) end
end

return player
