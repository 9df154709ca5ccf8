-- options: --play-early
-- The game show's groups (data type 2), each a game of its own: a card of two groups of the drag-bar-line game.
-- The first group passed, "下一关" opens the second in place of the first, with nothing of the home screen over it;
-- each group posts its own index, and the last one's "退出" leads home.
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"
local game = dragbar.game
local files = "{origin}files/games/drag-bar-lines-pair/"
local function group(id)
  return '{"game_type":13,"guide_audio":"","guide_video":"","count":1,"game_data":[{"game_id":13' .. id ..
         ',"level_number":"' .. id .. '","material_data":[{"qvt":"' .. files ..
         'ode_to_joy.qvt","line_index_arr":[1,2,3]}]}]}'
end
local material = '{"data":{"game_type":"13","index":"0","data":[' .. group(1) .. ',' .. group(2) .. ']}}'
local params = "redirect=GameShowScene&data_type=2&game_id=13&select_index=0&jsonData=" .. material
local card = '{"id":"bar-line-groups","title":"小节线两组","title_en":"Bar line groups","picture_url":"' .. files ..
             'card.svg","game_type":13,"scene":"LoadResourceScene","params":"' .. params:gsub('"', '\\"') .. '"}'
expect(serverCard("games", card), "the server takes the card")
local ode = { { 3, 4 }, { 7, 8 }, { 11, 12 } }
local endCard = "GameShowScene/GameOverPanel/Card/"
local home = "MainCanvas/PanelLayer/HomePanel"

step "the first group, passed"
openCard("games", "bar-line-groups")
dragbar.question(3)
dragbar.answer(ode)
waitUntil(endCard .. "Content", 15, "the end card")
wait(2)
expectText(endCard .. "RightButton/label", "下一关")
tap(endCard .. "RightButton")

step "the second group opens in its place, the home screen gone"
dragbar.question(3)
expect(not visible(home), "nothing of the home screen over the next group")
looks.check "drag-bar-lines-groups-second"
screenshot "drag-bar-lines-groups-second.png"
dragbar.answer(ode)
waitUntil(endCard .. "Content", 15, "the last end card")
wait(2)
expectText(endCard .. "RightButton/label", "退出")
looks.check "drag-bar-lines-groups-won"
screenshot "drag-bar-lines-groups-won.png"

step "each group posted once, by its own index; the last leads home"
local sent = requests("mini/upload_data")
expect(#sent == 2, "two posts, not " .. #sent)
for i, level in ipairs({ "1", "2" }) do
  for _, field in ipairs({ '"completed_status":"0"', '"score":"100"', '"game_id":"13"', '"index":"' .. (i - 1) .. '"',
                           '"level_id":"' .. level .. '"' }) do
    expect(sent[i]:find(field, 1, true), "group " .. i .. " (" .. field .. "): " .. sent[i])
  end
end
tap(endCard .. "RightButton")
waitUntil(function() return visible(home) end, 10, "the home screen")
expect(not exists("GameShowScene"), "no game screen left behind")
