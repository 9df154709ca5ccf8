-- Ti-ta ball, won: the child taps every sounding tile while the ball is on it. All sixteen turn right, the rate is
-- 100 and the panel shows the flowers; going on reports the play with its counts.
local endings = require "steps.endings"
local tita = require "steps.tita"
local looks = require "steps.looks"

step "open the game from the games shelf; the ball drops in"
tita.open()
wait(1)
looks.check "tita-won-start"
screenshot "tita-won-start.png"
expect(#trace("call") > 0 and trace("call")[#trace("call")].name == "vibrate", "the device buzzes as the ball sets off")

step "tap every tile as the ball reaches it"
tita.tapAll("tita-won")
expect(visible(tita.tile(0) .. "/Marks/Right"), "the first tile is right")
tita.result()
looks.check "tita-won-result"
screenshot "tita-won-result.png"
expectText(tita.panel .. "Content/Middle/CorrectRateTxt", "100")
expect(visible(tita.panel .. "Content/Top/PassTitle") and visible(tita.panel .. "BlowFlower"), "the passed look")
expect(not visible(tita.panel .. "Content/Bottom/RePlayBtn"), "no need to play again")

step "going on reports the play"
tap(tita.panel .. "Content/Bottom/ContinueBtn")
local sent = endings.check(33, "won")
expect(sent:find('"completed_status":"0"', 1, true) and sent:find('"score":"160"', 1, true), "passed, 160: " .. sent)
local record = '{\\"Node_Wrong\\":0,\\"Node_Right\\":16,\\"Node_Empty\\":2,\\"ReplayNum\\":0,\\"Correct_Rate\\":100,'
  .. '\\"percentage\\":100,\\"time_consumed\\":15}'
expect(sent:find(record, 1, true), "the record: " .. sent)
