-- options: --open WidgetGallery
-- The widget gallery played with a finger: a long list recycles its rows, and its rows click.
step "open the widget gallery"
waitUntil("WidgetGallery/songs/list/content/03", 10, "the song list")
screenshot "widget-gallery-start.png"

step "tap a song"
tap "WidgetGallery/songs/list/content/03"
frames(3)
expectText("WidgetGallery/counter", "1")
expectText("WidgetGallery/picked/chosen", "4. Old MacDonald")
expectIcon("WidgetGallery/picked/chosen/icon", "note")

step "scroll far down the list; the first rows make way for later ones"
drag("WidgetGallery/songs/list", { by = { 0, 400 } }, 0.6)
wait(2)
drag("WidgetGallery/songs/list", { by = { 0, 400 } }, 0.6)
wait(2)
expect(not visible "WidgetGallery/songs/list/content/00", "the first row was recycled")
screenshot "widget-gallery-scrolled.png"

step "tap a row further down"
tap "WidgetGallery/songs/list/content/14"
frames(3)
expectText("WidgetGallery/counter", "2")
expectText("WidgetGallery/picked/chosen", "15. Row Your Boat")

step "the back button leads home"
tap "WidgetGallery/back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
