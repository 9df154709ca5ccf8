-- Play the drum, lost: the child strikes too early every time; the notes turn red, the song is played three times
-- with the tries-left prompts between, and the round is reported not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.drum

step "open play the drum"
openCard("games", "play-drum")
waitUntil(game .. "CheckContentNode/Cursor/Touch", 15, "the drum")

step "every stroke comes too early"
for round = 1, 3 do
  for _, k in ipairs(birds.drumSongNotes) do
    birds.atCursor(game, "beatContentNode/ccNode-" .. k, "note " .. k)
    wait(0.35)
  end
  if round == 1 then
    looks.check "play-drum-missed"
    screenshot "play-drum-missed.png"
  end
  if round < 3 then
    waitUntil(function() return soundEnds(round == 1 and "gameNum2.mp3" or "gameNum1.mp3") >= 1 end, 20, "the prompt")
  end
end

step "the round is reported not passed"
waitUntil(birds.over, 30, "the game-over panel")
local sent = endings.check(15, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "reported not passed: " .. sent)
looks.check "play-drum-lost"
screenshot "play-drum-lost.png"
