-- options: --edition main
-- In the edition held upright a game turns the screen to landscape, and the home screen stands upright again when
-- the child leaves the game.
local looks = require "steps.looks"
local home = "MainCanvas/PanelLayer/HomePanel"
local card = home .. "/Shelf_games/Cards/content/Card_balance"

step "open a game from the upright home screen"
-- The shelf is swiped to the card, however many cards come before it.
openCard("games", "balance")
waitUntil("GameShowScene/Host/GAnswer_BalanceGame(Clone)", 15, "the game")
wait(2)
looks.check "upright-game"
screenshot "upright-game.png"

step "back home: upright, with the buttons at the top on screen"
tap "GameShowScene/Back"
waitUntil(function() return not exists("GameShowScene") and visible(home) end, 10, "the home screen")
wait(1)
-- Fails when the home screen is laid out off the screen.
require("steps.grown_ups").open()
tap "MainCanvas/PanelLayer/GrownUpPanel/Card/CloseButton"
expect(visible(card), "the games shelf is back")
looks.check "upright-game-back-home"
screenshot "upright-game-back-home.png"
