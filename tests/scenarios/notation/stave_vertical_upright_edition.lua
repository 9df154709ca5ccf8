-- options: --edition main
-- The upright sheet in the edition held upright: it opens from its practice card as it stands and, closed by its
-- back button, leaves the home screen upright as it found it, its shelves all within reach.
local scene = "StaveVertical/"

step "the sheet opens upright"
local home = screenSize()
expect(home[2] > home[1], "the home screen stands upright: " .. home[1] .. "x" .. home[2])
openCard("practice", "sheet")
waitUntil(function() return exists(scene .. "list/content/staveVerticalCell-0") end, 20, "the upright sheet")
frames(5)
local size = screenSize()
expect(size[2] > size[1], "the sheet stands upright: " .. size[1] .. "x" .. size[2])

step "back leaves the home screen upright"
tap(scene .. "topPanel/back")
waitUntil(function() return not exists(scene .. "bottomPanel") end, 5, "the sheet closes")
frames(10)
local after = screenSize()
expect(after[2] > after[1], "upright again: " .. after[1] .. "x" .. after[2])
screenshot "stave-vertical-upright-home.png"
openCard("practice", "sheet")
waitUntil(function() return exists(scene .. "list/content/staveVerticalCell-0") end, 20, "the sheet, opened once more")
