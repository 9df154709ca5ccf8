-- The ukulele's chord library with the smart ukulele connected: the first fingering of C lights its frets, and D's
-- first fingering its own.
step "connect the smart ukulele"
require("steps.grown_ups").tap("BluetoothButton")
waitUntil(function() return visible("MainCanvas/PanelLayer/BluePanel/Card/SearchButton") end, 5, "the Bluetooth panel")
tap "MainCanvas/PanelLayer/BluePanel/Card/SearchButton"
waitUntil(function() return exists("MainCanvas/PanelLayer/BluePanel/Card/List/Device1") end, 5, "a found ukulele")
tap "MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image"
waitUntil(function() return ukuleleConnected() end, 5, "the connection")
tap(find("MainCanvas/PanelLayer/BluePanel").path .. "/Card/CloseButton")

step "the ukulele chords light the frets"
openCard("practice", "ukulele-chords")
local name = "ChordLibraryScene/Panel/ChordPanel/Results/chordNameText"
waitUntil(function() return visible(name) end, 10, "the library")
local guide = find("ChordLibraryScene/Guide/Ok")
if guide and guide.visible then tap "ChordLibraryScene/Guide/Ok" end
frames(5)
local lit = ukuleleLastFrame()
log("first fingering: " .. lit)
expect(lit:sub(1, 4) == "AA55", "a light frame for the chosen fingering: " .. lit)
tap "ChordLibraryScene/Left/Roots/Viewport/Content/2"
expectText(name, "D")
frames(3)
expect(ukuleleLastFrame() ~= lit, "D's first fingering lights its own frets: " .. ukuleleLastFrame())
screenshot "ukulele-chords-lit.png"
