-- Play the drum, won: the child strikes the drum as each of the fourteen notes reaches the cursor (quarters, halves
-- and eighths, with rests between); every note turns green, the count of notes reaches all of them, and the round is
-- reported passed with fourteen hits.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.drum

step "open play the drum"
openCard("games", "play-drum")
waitUntil(game .. "CheckContentNode/Cursor/Touch", 15, "the drum")
looks.check "play-drum-start"
screenshot "play-drum-start.png"

step "strike each note"
for _, k in ipairs(birds.drumSongNotes) do
  birds.atCursor(game, "beatContentNode/ccNode-" .. k, "note " .. k)
  tap(game .. "CheckContentNode/Cursor/Touch")
  if k == 2 then
    looks.check "play-drum-mid"
    screenshot "play-drum-mid.png"
  end
end
waitUntil(function() return text(game .. "CountPanel/BirdNumBG/ResuceText") == "140" end, 3, "140 points")
expect(birds.strikes() == 14, "every strike heard: " .. birds.strikes())
expectText(game .. "CountPanel/AllNumBG/AllNum", "14/14")

step "the round is passed and reported"
waitUntil(birds.over, 20, "the game-over panel")
local sent = endings.check(15, "won", { score = text(game .. "CountPanel/BirdNumBG/ResuceText") })
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"14"', 1, true), "fourteen hits: " .. sent)
expect(not visible(game .. "staffCard") and not visible(game .. "mnPractice"), "the score band waits under the card")
looks.check "play-drum-result"
screenshot "play-drum-result.png"
