-- Which way to swipe a page's scroll view to bring a control into reach: up for one below the screen, down for one
-- above it.
local scroll = {}

function scroll.toward(path)
  local r = find(path).rect
  local y = r and (r.y or r[2])
  if y and y > screenSize()[2] / 2 then return { 0, -300 } end
  return { 0, 300 }
end

return scroll
