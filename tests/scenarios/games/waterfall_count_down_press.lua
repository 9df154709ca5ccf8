-- options: --game 116
-- The keyboard waterfall (type 116), its switch pressed while the count-down runs: the switch shows pause over the
-- numbers, so the press means wait. The count stops, nothing falls, and the game waits paused, its pause menu shown,
-- until the child goes on; then the blocks fall and the game plays on, not paused again by a count left running.
local waterfall = require "steps.waterfall"
local game = waterfall.game

waterfall.start("waterfall_count_down_start.png")

step "the switch is pressed while the count-down runs"
expect(visible(game .. "/CountDownPanel(Clone)/centerBg"), "the count-down's number shows")
expect(visible(game .. "/PauseButton/Pause"), "the switch shows pause over the numbers")
tap(game .. "/PauseButton")
frames(2)
expect(not visible(game .. "/CountDownPanel(Clone)/centerBg"), "the count stops")
expect(visible(game .. "/PauseButton/Play"), "the switch shows play: the game waits for the child")
waterfall.pauseMenu()
wait(6)
expect(find(waterfall.keyPath("C4")).color == "#FFFFFFFF" and visible(game .. "/PauseButton/Play"),
       "nothing has fallen onto the keys while the game waits")
screenshot "waterfall_count_down_waits.png"

step "the child goes on; the blocks fall and the game plays on"
tap(game .. "/TopPanel/Card/StartButton")
waterfall.press({ "C4", "E4", "C3" })
expect(visible(game .. "/PauseButton/Pause"), "still playing after the first notes")
waterfall.letPass({ "G3", "G4" })
waterfall.ended("waterfall_count_down_end.png", "won")
