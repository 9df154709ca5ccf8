-- The cursor fish with the smart ukulele connected: as each beat reaches the big fish, the ukulele lights the frets
-- of the chord to hold: C's third fret on the A string, then F's first fret on the E string and second on the G.
local looks = require "steps.looks"
local fish = require "steps.cursor_fish"

step "connect the smart ukulele"
require("steps.grown_ups").tap("BluetoothButton")
waitUntil(function() return visible("MainCanvas/PanelLayer/BluePanel/Card/SearchButton") end, 5, "the Bluetooth panel")
tap "MainCanvas/PanelLayer/BluePanel/Card/SearchButton"
waitUntil(function() return exists("MainCanvas/PanelLayer/BluePanel/Card/List/Device1") end, 5, "a found ukulele")
tap "MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image"
waitUntil(function() return ukuleleConnected() end, 5, "the connection")
tap(find("MainCanvas/PanelLayer/BluePanel").path .. "/Card/CloseButton")

step "the first bar lights C"
openCard("games", "cursor-fish")
waitUntil("CourseFishGame", 20, "the cursor fish")
local strip = fish.strip()
-- An LED is (fret - 1) x 4 + string, the A string first.
fish.strumAlong(strip, { "C" })
frames(2)
expect(ukuleleLit(9), "C: the A string at fret 3: " .. ukuleleLastFrame())

step "the second bar lights F"
fish.strumAlong(strip, { "C", "C", "C", "F" })
frames(2)
expect(ukuleleLit(8) and ukuleleLit(2), "F: the G string at fret 2, the E string at fret 1: " .. ukuleleLastFrame())
looks.check "cursor_fish_ukulele"
screenshot "cursor_fish_ukulele.png"