-- Ti-ta ball, lost: the child only watches. Every sounding tile turns wrong as the ball passes it and its animal lands
-- squashed; the rate is 0, so the panel offers only to play again. Playing again reports the failed play once and
-- drops the ball afresh over an unjudged row; that play, ended on the panel too and left by the way back, is reported
-- as the child leaves.
local endings = require "steps.endings"
local tita = require "steps.tita"
local looks = require "steps.looks"

step "open the game and tap nothing"
tita.open()
waitUntil(function() return visible(tita.tile(4) .. "/Marks/Wrong") end, 20, "the passed tiles turn wrong")
looks.check "tita-lost-playing"
screenshot "tita-lost-playing.png"
tita.result()
looks.check "tita-lost-result"
screenshot "tita-lost-result.png"
expectText(tita.panel .. "Content/Middle/CorrectRateTxt", "0")
expect(visible(tita.panel .. "Content/Top/OverTitle") and not visible(tita.panel .. "BlowFlower"), "the try-again look")
expect(visible(tita.panel .. "Content/Bottom/RePlayBtn") and not visible(tita.panel .. "Content/Bottom/ContinueBtn"),
  "only playing again")
expect(#requests("mini/upload_data/") == 0, "nothing reported before the child chooses")
expect(not visible(tita.tile(0)) and not visible(tita.game .. "Content/BallObj"), "the row and the ball wait under the panel")

step "playing again reports the failed play and starts over"
tap(tita.panel .. "Content/Bottom/RePlayBtn")
local sent = { endings.check(33, "lost") }
local record = '{\\"Node_Wrong\\":16,\\"Node_Right\\":0,\\"Node_Empty\\":2,\\"ReplayNum\\":0,\\"Correct_Rate\\":0,'
  .. '\\"percentage\\":0,\\"time_consumed\\":15}'
expect(sent[1]:find(record, 1, true) and sent[1]:find('"score":"0"', 1, true), "the record: " .. sent[1])
waitUntil(function() return not visible(tita.panel .. "Content/Middle/CorrectRateTxt") end, 5, "the panel gone")
expect(visible(tita.tile(0)) and not visible(tita.tile(4) .. "/Marks/Wrong"), "the row is back, unjudged again")

step "the second play ends on the panel too; leaving by the way back reports it"
tita.result()
expect(#requests("mini/upload_data/") == 1, "the second play not reported before the child chooses")
tap "GameShowScene/Back"
waitUntil(function() return #requests("mini/upload_data/") == 2 end, 10, "the second play reported as the child left")
local left = requests("mini/upload_data/")[2]
expect(left:find('\\"ReplayNum\\":1,', 1, true) and left:find('"score":"0"', 1, true), "the second play: " .. left)
waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15, "home")
wait(3)
expect(#requests("mini/upload_data/") == 2, "each play reported once")
