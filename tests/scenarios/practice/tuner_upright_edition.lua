-- options: --edition main
-- In the edition held upright the guitar tuner turns the screen to landscape, where it is drawn, and back again when
-- the child leaves it.
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local model = "TunerScene/bg2/TunerH/Instrument/instrumentModel"

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
wait(1)
expect(visible(model .. "/StringName1") and visible("TunerScene/bg2/TunerH/ToggleSwitch"), "the whole tuner is on screen")
screenshot "tuner-upright-edition.png"

step "back home, upright again"
tap "TunerScene/Back"
waitUntil(function() return visible(shelf) end, 10, "the home screen")
wait(1)
screenshot "tuner-upright-home.png"
