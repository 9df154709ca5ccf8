-- The LED editor: reached from the Bluetooth panel, it lights what is tapped on the ukulele at once, and what is
-- confirmed becomes the learner's own pattern, which the lights button shows in place of the logo.
local blue = "MainCanvas/PanelLayer/BluePanel"
local editor = blue .. "/LedEditor"
local leds = editor .. "/Card/Board/Leds/"

step "the editor opens from the Bluetooth panel and says the ukulele is not connected"
require("steps.grown_ups").tap("BluetoothButton")
waitUntil(function() return visible(blue .. "/Card/LedEditorButton") end, 5, "the Bluetooth panel")
tap(blue .. "/Card/LedEditorButton")
waitUntil(function() return visible(editor .. "/Card/confirm") end, 5, "the editor")
expectText(editor .. "/Card/Status", "设备未连接")
expect(find(editor .. "/Card/Board/Leds").children == 48, "four strings by twelve frets")
tap(editor .. "/Card/close")
waitUntil(function() return not visible(editor .. "/Card/confirm") end, 5, "the editor closed")

step "with the ukulele connected the editor says so"
tap(blue .. "/Card/SearchButton")
waitUntil(function() return exists(blue .. "/Card/List/Device1") end, 5, "a found ukulele")
tap(blue .. "/Card/List/Device1/Image")
waitUntil(function() return ukuleleConnected() end, 5, "the connection")
tap(blue .. "/Card/LedEditorButton")
waitUntil(function() return visible(editor .. "/Card/confirm") end, 5, "the editor")
expectText(editor .. "/Card/Status", "设备已连接")

step "each tap lights or darkens its LED on the ukulele at once"
tap(leds .. "1-1")
tap(leds .. "2-1")
frames(2)
expect(ukuleleLastFrame():sub(1, 6) == "AA5503", "string 1 and string 2 at fret 1: " .. ukuleleLastFrame())
tap(leds .. "1-1")
frames(2)
expect(ukuleleLastFrame():sub(1, 6) == "AA5502", "string 1 is dark again: " .. ukuleleLastFrame())
tap(leds .. "3-4")
tap(leds .. "4-12")
frames(2)
expect(ukuleleLit(15) and ukuleleLit(48) and ukuleleLit(2), "string 3 at fret 4 and string 4 at fret 12 join")
screenshot "led-editor.png"

step "confirming keeps the pattern, and the lights button shows it instead of the logo"
tap(editor .. "/Card/confirm")
waitUntil(function() return not visible(editor .. "/Card/confirm") end, 5, "the editor closed")

step "a new showing starts from nothing, and closing it keeps the confirmed pattern"
tap(blue .. "/Card/LedEditorButton")
waitUntil(function() return visible(editor .. "/Card/confirm") end, 5, "the editor")
tap(leds .. "1-5")
frames(2)
expect(ukuleleLit(17) and not ukuleleLit(2), "only string 1 at fret 5 is lit: " .. ukuleleLastFrame())
tap(editor .. "/Card/close")
waitUntil(function() return not visible(editor .. "/Card/confirm") end, 5, "the editor closed")
tap(blue .. "/Card/LogoButton")
frames(2)
expect(ukuleleLit(2) and ukuleleLit(15) and ukuleleLit(48), "the own pattern: " .. ukuleleLastFrame())
expect(not ukuleleLit(17) and not ukuleleLit(14), "neither the unconfirmed LED nor the logo")
screenshot "led-editor-own-pattern.png"
