-- A challenge of "send the birds home" games (type 31), served as a card of the games shelf: each game a round of
-- three birds singing the notes it names.
local challenge = {}

local files = "{origin}files/games/send-birds-home/"

local function material(lessonId, id, notes)
  local sounds = {}
  for _, note in ipairs(notes) do sounds[#sounds + 1] = '{"data":"' .. files .. note .. '.mp3"}' end
  return '{"id":' .. id .. ',"type":"game","lesson_id":"' .. lessonId .. '","game_type":31,"name":"送小鸟回窝",' ..
         '"guide_audio":"","guide_video":"","game_group":{"game_data":[{"game_id":' .. id .. ',"level_number":"1",' ..
         '"count":3,"game_type":31,"material_data":[' .. table.concat(sounds, ",") .. ']}]}}'
end

--- Serves the challenge `id` ("birds-challenge") titled `title` / `titleEn`, one game for each list of notes in
--- `games`, the games numbered from `firstId`.
function challenge.serve(id, title, titleEn, games, firstId)
  local materials = {}
  for i, notes in ipairs(games) do materials[i] = material(id, firstId + i - 1, notes) end
  local data = '{"data":{"materials":[' .. table.concat(materials, ",") .. ']}}'
  local params = "redirect=MusicChallengeScene&lessonId=" .. id .. "&allCount=" .. #games .. "&type=3&jsonData=" ..
                 data
  local card = '{"id":"' .. id .. '","title":"' .. title .. '","title_en":"' .. titleEn .. '","picture_url":"' ..
               files .. 'card.svg","game_type":31,"scene":"LoadResourceScene","params":"' ..
               params:gsub('"', '\\"') .. '"}'
  expect(serverCard("games", card), "the server takes the card")
end

--- The game of a round, under the challenge's host.
challenge.game = "Canvas/HomeWorkContainer/GAnswer_NewPutPitchGame(Clone)/"

return challenge
