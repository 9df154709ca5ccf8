-- options: --play-early
-- A balance card whose rounds a scrambled reply left as a text: the game shows no empty pans to a child who would
-- wait for balls that never come. It says the data is wrong and goes back to the home screen by itself, and
-- nothing is judged or posted.
local files = "{origin}files/games/balance/"
local material = '{"data":{"game_type":"4","index":"0","data":[{"game_type":4,"guide_audio":"","guide_video":"",' ..
    '"count":1,"game_data":"12 apples"}]}}'
local params = "redirect=GameShowScene&data_type=2&game_id=4&select_index=0&jsonData=" .. material
local card = '{"id":"balance-scrambled","title":"音符天平","title_en":"Note Balance","picture_url":"' .. files ..
    'card.svg","game_type":4,"scene":"LoadResourceScene","params":"' .. params:gsub('"', '\\"') .. '"}'
expect(serverCard("games", card), "the server takes the card")

step "the card opens the game, which says its data is wrong"
openCard("games", "balance-scrambled")
waitUntil(function() return #toasts("题目数据有误") == 1 end, 30, "the child is told")
frames(30)
screenshot "balance-unplayable.png"

step "and goes back home by itself"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") and not exists("GameShowScene") end, 10,
          "the home screen again")
expect(#requests("mini/upload_data") == 0, "nothing was posted")
