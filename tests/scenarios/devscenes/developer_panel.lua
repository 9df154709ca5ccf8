-- options: --developer
-- The developer panel, from the home screen's developer button: with the ukulele connected, the chord buttons and
-- the LED grid send their exact frames to the ukulele, one position at a time and as a chosen combination.
local looks = require "steps.looks"
local panel = require "steps.panel"

step "the ukulele is connected from the grown-ups' Bluetooth panel"
local blue = "MainCanvas/PanelLayer/BluePanel"
require("steps.grown_ups").tap("BluetoothButton")
waitUntil(function() return visible(blue .. "/Card/SearchButton") end, 5, "the Bluetooth panel")
tap(blue .. "/Card/SearchButton")
waitUntil(function() return exists(blue .. "/Card/List/Device1") end, 5, "a found ukulele")
tap(blue .. "/Card/List/Device1/Image")
waitUntil(function() return ukuleleConnected() end, 5, "the connection")
tap(blue .. "/Card/CloseButton")
waitUntil(function() return not exists(blue) end, 5, "the Bluetooth panel closed")

step "the developer button opens the panel, which knows the ukulele is there"
panel.open()
expectText(panel.content .. "/Link/label", "已连接")
looks.check "developer-panel"
screenshot "developer-panel.png"

step "a chord button lights its shape"
panel.tap("Dm")
frames(2)
-- (2,1) (3,2) (4,2): positions 2, 7 and 8.
expect(ukuleleLastFrame() == panel.frame { 2, 7, 8 }, "Dm: " .. ukuleleLastFrame())
panel.tap("C")
frames(2)
expect(ukuleleLastFrame() == panel.frame { 9 }, "C at the A string's third fret: " .. ukuleleLastFrame())

step "a grid button lights its one position"
panel.tap("LED格子")
waitUntil(function() return visible(panel.grid .. "/content/2-3") end, 5, "the LED grid")
tap(panel.grid .. "/content/2-3")
frames(2)
expect(ukuleleLastFrame() == panel.frame { 10 }, "string 2, fret 3: " .. ukuleleLastFrame())
looks.check "developer-grid"
screenshot "developer-grid.png"

step "in combination mode the chosen buttons go together, in the order chosen"
tap(panel.root .. "/组合模式")
tap(panel.grid .. "/content/1-1")
tap(panel.grid .. "/content/4-2")
tap(panel.grid .. "/content/3-1")
tap(panel.grid .. "/content/3-1") -- chosen again: left out
frames(2)
expect(ukuleleLastFrame() == panel.frame { 10 }, "nothing sent while choosing")
expect(find(panel.grid .. "/content/1-1").color == "#FFFFFFFF", "a chosen button is white")
expect(find(panel.grid .. "/content/3-1").color ~= "#FFFFFFFF", "one chosen twice is grey again")
screenshot "developer-grid-combination.png"
tap(panel.root .. "/发送组合")
frames(2)
expect(ukuleleLastFrame() == panel.frame { 1, 8 }, "1-1 and 4-2: " .. ukuleleLastFrame())

step "the grid closes back to the page"
tap(panel.root .. "/关闭")
waitUntil(function() return visible(panel.content .. "/Link") end, 5, "the page again")
