-- Play the drum with the last note let pass: thirteen of the fourteen struck in time is over the pass share, so the
-- round is passed, but the card's stars tell the miss: two, not the three of a round played through.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.drum

step "open play the drum"
openCard("games", "play-drum")
waitUntil(game .. "CheckContentNode/Cursor/Touch", 15, "the drum")

step "strike each note but the last"
local notes = birds.drumSongNotes
for i = 1, #notes - 1 do
  birds.atCursor(game, "beatContentNode/ccNode-" .. notes[i], "note " .. notes[i])
  tap(game .. "CheckContentNode/Cursor/Touch")
end
waitUntil(function() return text(game .. "CountPanel/BirdNumBG/ResuceText") == "130" end, 3, "130 points")

step "passed, with a star less for the note let pass"
waitUntil(birds.over, 20, "the game-over panel")
local shown = endings.read()
log(("ENDING   15 one missed: %s, %d stars, score %s"):format(shown.won and "won" or "lost", shown.stars,
                                                            tostring(shown.score)))
expect(shown.won and shown.stars == 2, "passed with two stars: " .. shown.stars)
expect(shown.score == "130", "the points struck: " .. tostring(shown.score))
looks.check "play-drum-one-missed-result"
screenshot "play-drum-one-missed-result.png"
