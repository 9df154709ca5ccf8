-- The smart ukulele: found from the home screen, connected, its battery shown, its fretboard lit, its play key heard.
step "the Bluetooth panel opens from the home screen"
require("steps.grown_ups").tap("BluetoothButton")
waitUntil(function() return visible("MainCanvas/PanelLayer/BluePanel/Card/SearchButton") end, 5, "the Bluetooth panel")
screenshot "bluetooth-start.png"

step "the light shows ask for the ukulele first"
tap "MainCanvas/PanelLayer/BluePanel/Card/LogoButton"
expectText("MainCanvas/PanelLayer/BluePanel/Card/Status", "先连接尤克里里 Connect it first")

step "a search finds the ukulele and only it"
tap "MainCanvas/PanelLayer/BluePanel/Card/SearchButton"
waitUntil(function() return exists("MainCanvas/PanelLayer/BluePanel/Card/List/Device1") end, 5, "a found ukulele")
expect(not exists("MainCanvas/PanelLayer/BluePanel/Card/List/Device2"), "the speaker next door is not listed")

step "tapping it connects, and the battery level shows"
expectText("MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image/Name", "Tessivar-Ukulele")
tap "MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image"
waitUntil(function() return ukuleleConnected() end, 5, "the connection")
waitUntil(function() return (text("MainCanvas/PanelLayer/BluePanel/Card/Status") or ""):find("80%", 1, true) end, 5,
          "the battery level")
expect(visible("MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image/succeed"), "the row shows the tick")
expect(not visible("MainCanvas/PanelLayer/BluePanel/Card/List/Device1/Image/ing"), "and no longer spins")
screenshot "bluetooth-connected.png"

step "the lights button lights the fretboard"
tap "MainCanvas/PanelLayer/BluePanel/Card/LogoButton"
frames(2)
expect(ukuleleLastFrame():sub(1, 4) == "AA55", "a steady LED frame of 20 bytes: " .. ukuleleLastFrame())
expect(#ukuleleLastFrame() == 40, "twenty bytes")
expect(ukuleleLit(14), "string 2 at fret 4 is lit")
expectText("MainCanvas/PanelLayer/BluePanel/Card/Status", "灯亮了 Lights on")

step "a new battery report reaches the panel"
ukuleleBattery(55)
waitUntil(function() return (text("MainCanvas/PanelLayer/BluePanel/Card/Status") or ""):find("55%", 1, true) end, 5,
          "the new level")

step "closing goes back home"
tap "MainCanvas/PanelLayer/BluePanel/Card/CloseButton"
waitUntil(function() return not exists("MainCanvas/PanelLayer/BluePanel") end, 5, "the panel closed")
expect(visible("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton"), "home is there again")
