-- Steps on the lesson player that its scenarios share.
local player = {}

--- Opens a lesson from its card on the lessons shelf (`id` "walk-the-scale"), keeping a picture of the revealed card
--- first when `picture` is given, and waits for the screen of the player at `root`.
function player.open(id, root, picture)
  local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards"
  local card = shelf .. "/content/Card_" .. id
  waitUntil(function() return exists(card) end, 15, "the lesson card")
  reveal(card, shelf)
  if picture then frames(30) screenshot(picture) end
  tap(card)
  waitUntil(function() return exists(root .. "controlContentNode/bottomNode/playButton") end, 20, "the lesson screen")
end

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
