-- options: --open Gallery
-- The gallery of every control and kit part, played with a finger.
step "open the gallery"
waitUntil("Gallery/cards/buttons/items/play", 10, "the gallery")

step "tap the play button and see the count"
tap "Gallery/cards/buttons/items/play"
frames(3)
expectText("Gallery/counter", "1")
expectIcon("Gallery/counter/icon", "tap")

step "turn the sound toggle off and move the slider"
tap "Gallery/cards/buttons/items/sound"
drag("Gallery/cards/choices/items/volume", { by = { 120, 0 } }, 0.3)
wait(0.5)

step "scroll the songs and tap one further down"
-- A slow, steady drag, so that the list stops with the song still below its face.
drag("Gallery/cards/songs/list", { by = { 0, 300 } }, 0.6)
wait(1)
tap "Gallery/cards/songs/list/content/song6"
frames(3)
expectText("Gallery/counter", "2")

step "choose a note from the drop-down"
tap "Gallery/cards/choices/items/note"
frames(3)
tap "Item 2: Mi 咪"
frames(3)
expectText("Gallery/cards/choices/items/note/label", "Mi 咪")

step "open the dialog and close it again"
tap "Gallery/cards/buttons/items/open"
wait(0.5)
expect(visible "Gallery/dialog/window", "the dialog shows")
screenshot "gallery-dialog.png"
tap "Gallery/dialog/close"
frames(3)
expect(not visible "Gallery/dialog", "the dialog closed")

step "the back button leads home"
tap "Gallery/back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
