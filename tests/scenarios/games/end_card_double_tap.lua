-- options: --game 71
-- A child who double-taps "go on" in the photo booth: the end card opens under the finger between the two taps, and
-- the second tap lands on it. The card stays, with the run's words, until a button on it is touched.
local photo = require "steps.photo_booth"
local booth = "GameShowScene/Host/TakePhotoGame2(Clone)"
local card = "GameShowScene/GameOverPanel/Card/"

step "a photo, then go on tapped twice in quick succession"
photo.awaitCamera(booth)
photo.take(booth)
local goOn = find(booth .. "/coverImg/btns/goon").rect
local x, y = goOn[1] + goOn[3] / 2, goOn[2] + goOn[4] / 2
__tap(x, y)
wait(0.12)
__tap(x, y)
wait(1)
expect(visible(card .. "Content"), "the end card is still up after the second tap")
expect(#requests("mini/upload_data") == 1, "one result")
screenshot "end_card_double_tap.png"

step "a moment later the card's way out takes a tap"
tap(card .. "RightButton")
waitUntil(function() return not exists("GameShowScene") end, 10, "home")
expect(#requests("mini/upload_data") == 1, "still one result")
