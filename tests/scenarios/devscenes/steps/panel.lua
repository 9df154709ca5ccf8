-- The developer panel: reached from the home screen's developer button, its controls found by their words.
local panel = {}

panel.home = "MainCanvas/PanelLayer/HomePanel"
panel.root = "BLETest/Gui"
panel.page = panel.root .. "/Page"
panel.content = panel.page .. "/content"
panel.grid = panel.root .. "/Grid"

function panel.open()
  tap(panel.home .. "/Buttons/DeveloperButton")
  waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the developer panel")
  wait(0.3) -- laid out
end

-- A control of the page by its words, swiped into reach first.
function panel.tap(words)
  local path = panel.content .. "/" .. words
  reveal(path, panel.page, { 0, 300 })
  tap(path)
end

-- The LED frame that lights these positions, as the ukulele gets it: "AA55" and the 18 bytes of the bitmap.
function panel.frame(positions)
  local bytes = {}
  for i = 1, 18 do bytes[i] = 0 end
  for _, p in ipairs(positions) do
    local byte = (p - 1) // 8 + 1
    bytes[byte] = bytes[byte] | (1 << ((p - 1) % 8))
  end
  local hex = "AA55"
  for i = 1, 18 do hex = hex .. string.format("%02X", bytes[i]) end
  return hex
end

return panel
