-- The fish strum practice with two of its buttons pressed at once, as a child's two hands do: the tuner and the song
-- mode, one opening a screen while the other leaves for another. The screen that opens first is the one the child
-- sees (the tuner); its way back returns to the practice, and from home the next card opens its own screen.
local screens = require "steps.screens"

step "open the fish strum and press the tuner and the song mode together"
openCard("practice", "ukulele-fish")
waitUntil("Canvas/TopPanel/TunerButton", 20, "the fish strum")
wait(2)
expectIcon("Canvas/TopPanel/TunerButton/icon", "tuner")
press({ "Canvas/TopPanel/TunerButton", "Canvas/SongModeButton" }, 0.2)
waitUntil(function() return visible("TunerScene/Back") end, 10, "the tuner, on the screen")
expect(not visible(screens.home .. "/Buttons/GrownUpButton"), "the home screen does not show over the tuner")
screenshot "fish-strum-two-buttons-tuner.png"

step "back from the tuner, then home, and the next card opens"
tap "TunerScene/Back"
waitUntil(function() return visible("Canvas/TopPanel/BackButton") end, 10, "the fish strum again")
tap "Canvas/TopPanel/BackButton"
waitUntil(function() return visible(screens.home .. "/Buttons/GrownUpButton") end, 10, "the home screen")
openCard("practice", "piano-score")
waitUntil(function() return exists("Canvas/PianoGameForMusicScore/MaskPanel") end, 20, "the grand-staff score")
wait(1)
expect(not visible(screens.home .. "/Buttons/GrownUpButton"), "the score shows, not the home screen")
screenshot "fish-strum-two-buttons-next.png"
