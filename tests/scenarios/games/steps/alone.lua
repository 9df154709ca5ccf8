-- A card on the games shelf that opens a game in its stand-alone mode, in the developer's mini-game scene: one
-- game-show group of the levels given (JSON texts), its card picture under `files`.
local alone = {}

function alone.card(card)
  local material = '{"data":{"game_type":"' .. card.game_type .. '","index":"0","data":[{"game_type":' ..
                   card.game_type .. ',"guide_audio":"","guide_video":"","count":1,"game_data":[' ..
                   table.concat(card.levels, ",") .. ']}]}}'
  local params = "redirect=MiniGameDev&data_type=" .. card.data_type .. "&game_id=" .. card.game_type ..
                 "&select_index=0&jsonData=" .. material
  local quoted = params:gsub('"', '\\"')
  local json = '{"id":"' .. card.id .. '","title":"' .. card.title .. '","title_en":"' .. card.title_en ..
               '","picture_url":"' .. card.files .. 'card.svg","game_type":' .. card.game_type ..
               ',"scene":"LoadResourceScene","params":"' .. quoted .. '"}'
  expect(serverCard("games", json), "the server takes the card")
end

return alone
