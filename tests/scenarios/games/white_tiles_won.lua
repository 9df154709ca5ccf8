-- options: --game 30
-- White tiles won: the board starts after its count-down, the child taps every tile in turn as it comes down,
-- and the finished run is reported once: status 0 and score 0 in the numbers, the score itself in the record.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GRhythm_WhiteBlock(Clone)"
local board = game .. "/WhiteBlockBeatParent/"

local function onScreen(path)
  local x = table.unpack(__locate(path))
  return x ~= nil
end
local function tiles(row)
  local out = {}
  local node = find(board .. row)
  if not node then return out end
  for _, name in ipairs(node.childNames) do
    if name:find("WhiteBlockNoteItem", 1, true) and visible(board .. row .. "/" .. name) then
      out[#out + 1] = board .. row .. "/" .. name
    end
  end
  return out
end

step "the board counts down and starts"
waitUntil(game .. "/ButtonParent/PlayBtn", 15, "the board")
wait(4) -- the start-up advert has gone; a run it covered has ended on its first tile
waitUntil(function()
  local tile = find(game .. "/ButtonParent/PlayBtn")
  return tile.visible and tile.rect and tile.rect[2] >= 0
end, 10, "the start tile risen to the board's foot")
do
  -- The start tile is as tall as the first beat; its arrow is drawn in its own shape, not stretched with it.
  local tile, arrow = find(game .. "/ButtonParent/PlayBtn").rect, find(game .. "/ButtonParent/PlayBtn/arrow")
  expect(tile[4] > tile[3] * 1.5, "the start tile stands as tall as its beat")
  expect(arrow and math.abs(arrow.rect[3] / arrow.rect[4] - 48 / 56) < 0.05, "the start arrow keeps its shape")
end
looks.check "white_tiles_start"
screenshot "white_tiles_start.png"
tap(game .. "/ButtonParent/PlayBtn")
waitUntil(function() return visible(game .. "/ShowTimeBG") end, 10, "the count-down")
waitUntil(function() return not visible(game .. "/ShowTimeBG") end, 10, "the run")

step "every tile is tapped as it comes"
local tapped = 0
for row = 1, 7 do
  local name = "WhiteBlockBeatItem" .. row
  waitUntil(function()
    local t = tiles(name)
    return #t > 0 and onScreen(t[1])
  end, 15, name .. " on screen")
  for _, tile in ipairs(tiles(name)) do
    tap(tile)
    tapped = tapped + 1
  end
  if row == 3 then
    looks.check "white_tiles_mid"
    screenshot "white_tiles_mid.png"
  end
end
expect(tapped >= 7, "seven tiles: " .. tapped)

step "the finished run is reported once"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 20, "the report")
local sent = endings.check(30, "won")
expect(sent:find('completed_status\\":1', 1, true) ~= nil, "a finished run: " .. sent)
expect(sent:find('score\\":210', 1, true) ~= nil, "seven taps of 30 in the record: " .. sent)
looks.check "white_tiles_end"
screenshot "white_tiles_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "one report")
