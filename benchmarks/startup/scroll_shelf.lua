-- The home screen while its games shelf is dragged to and fro, for the window's frame figures.
local row = "MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards"
waitUntil(function() return visible(row) and not visible("StartAdvertCanvas/StartAdvert") end, 15, "the shelf")
for _ = 1, 8 do
  drag(row, { by = { -500, 0 } }, 0.6)
  drag(row, { by = { 500, 0 } }, 0.6)
end
