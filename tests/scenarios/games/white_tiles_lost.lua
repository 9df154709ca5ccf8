-- options: --game 30
-- White tiles lost: tiles left to reach the bottom end a try each; the start tile comes back, and the third miss
-- is reported once as a failure.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GRhythm_WhiteBlock(Clone)"

step "the board starts and its first tile is missed"
waitUntil(game .. "/ButtonParent/PlayBtn", 15, "the board")
wait(4) -- the start-up advert has gone; a run it covered has ended on its first tile
for try = 1, 2 do
  if #requests("mini/upload_data/") > 0 then break end
  tap(game .. "/ButtonParent/PlayBtn")
  wait(1)
  if try == 1 then
    looks.check "white_tiles_counting"
    screenshot "white_tiles_counting.png"
  end
  waitUntil(function() return not visible(game .. "/ShowTimeBG") end, 10, "the run")
  wait(6)
end

step "the third miss is reported"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the report")
local sent = endings.check(30, "lost")
expect(sent:find('completed_status\\":0', 1, true) ~= nil, "a failed run: " .. sent)
looks.check "white_tiles_lost"
screenshot "white_tiles_lost.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "one report")
