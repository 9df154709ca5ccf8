-- The crocodile game with desk bells (type 102) mostly left alone: Do is rung on its bell, every later picture waits
-- its ten seconds and leaves unscored with the wrong sound. One right of five is under the pass mark: the run is lost,
-- and the card says how many notes the crocodile got.
local endings = require "steps.endings"
local croc = require "steps.crocodile"
local looks = require "steps.looks"

step "open the game; Do rung on its bell"
openCard("games", "crocodile-bells")
croc.waitForPlay()
croc.await("note_1", "Do")
tap(croc.bells .. "do")
waitUntil(function() return text(croc.score) == "10" end, 3, "Do rung")

step "Mi waits its ten seconds and leaves"
croc.await("note_3", "Mi")
local shown, wrong = now(), croc.played("uhOh")
waitUntil(function() return croc.played("uhOh") > wrong end, 13, "Mi's time-out")
expect(now() - shown > 8, "Mi waited its time: " .. (now() - shown))
expectText(croc.score, "10")
looks.check "crocodile-bells-timeout"
screenshot "crocodile-bells-timeout.png"

step "Sol, the chord and Sol run out too"
croc.await("note_5", "Sol", 15)
croc.await("chord_1_3", "Do and Mi", 15)
croc.await("note_5", "Sol again", 15)
local sent = endings.check(102, "lost")
expectText(croc.score, "10")
expect(sent:find('"completed_status":"0","game_id":"crocodile-102","index":"0","level_id":"1","raw":"","score":"0"', 1, true),
       "the game's own report: " .. sent)
looks.check "crocodile-bells-lost"
screenshot "crocodile-bells-lost.png"
