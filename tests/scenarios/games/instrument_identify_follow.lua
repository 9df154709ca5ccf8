-- options: --play-early
-- The identification game (type 64) with a follow range: only the beats from the fifth to the tenth of the score
-- (4 to 9) are to be played along, the rest of the song only listened to. The child shakes the bells for the first
-- five beats of the range and misses its last one, then listens to the rest: the beat missed inside the range counts
-- missed, the unplayed beats outside it count right, and the run posts 17 of 18 (94), a win where the same play
-- without the range would lose.
local identify = require "steps.identify"
local endings = require "steps.endings"
local game = identify.game

local files = "{origin}files/games/instrument-identify/"
local material = '{"data":{"game_type":"64","index":"0","data":[{"game_type":64,"guide_audio":"","guide_video":"",' ..
    '"count":1,"game_data":[{"game_id":"instruments-64-follow","level_number":"1","bgImg":"' .. files ..
    'meadow.png","material_data":[{"qvt":"' .. files .. 'jingle.qvt","bgMusic":"' .. files .. 'jingle.mp3",' ..
    '"mainVideo":"' .. files .. 'teacher.mp4","showLyric":"0","showNote":"1","showRestNote":"1",' ..
    '"instrument":"bunch_bell","is_have_record":0,"startNote":[4],"endNote":[9],"pitchImgArr":[]}]}]}]}}'
local params = "redirect=GameShowScene&data_type=1&game_id=instruments-64-follow&select_index=0&jsonData=" .. material
local card = '{"id":"instrument-identify-follow","title":"跟着敲一段","title_en":"Play a Part","picture_url":"' ..
    files .. 'card.svg","game_type":64,"scene":"LoadResourceScene","params":"' .. params:gsub('"', '\\"') .. '"}'
expect(serverCard("games", card), "the server takes the card")

step "open the game"
identify.open("instrument-identify-follow", 4)
identify.shot "instrument-identify-follow-start"

step "five bells of the range shaken at the line, its last one missed"
identify.play({ 4, 5, 6, 7, 8 }, { 4, 5, 6, 7, 8 })
expectText(game .. "ScorePanel/Text", "50")
local missed = identify.reach(9)
waitUntil(function() return find(game .. "BG/TreePre").sprite:find("tree_wrong", 1, true) ~= nil end, 5,
          "the tree shows the beat of the range missed")
expect(visible(missed), "the missed bell of the range stays on the score")
identify.shot "instrument-identify-follow-missed"

step "the rest of the song only listened to: each beat past the range counts"
local outside = identify.reach(11)
waitUntil(function() return not visible(outside) end, 3, "the unplayed beat past the range taken as right")
expect(text(game .. "ScorePanel/Text") ~= "50", "the beats past the range add their points: " ..
       text(game .. "ScorePanel/Text"))

step "the score ends and the rate is posted"
identify.sent("instruments-64-follow", 94)
endings.check(64, "won", { score = "170", words = "你跟着音乐敲对了17拍！" })
wait(1)
identify.shot "instrument-identify-follow-result"
