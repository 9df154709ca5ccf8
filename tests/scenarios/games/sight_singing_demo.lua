-- options: --game 14
-- Sight-singing opened with --game 14, as its card would be: the child switches to the teacher's demo while the
-- score runs. The demo voice sings the tune, nothing is judged, the score stays 0, and the demo goes round again
-- instead of ending on a result.
local s = require "steps.sight_singing"
local looks = require "steps.looks"

step "the game opens from its card"
waitUntil(s.game .. "staffCard/staff", 30, "the staff")
s.countIn()

step "switch to the teacher's demo"
tap(s.game .. "PlayDemoButton")
looks.check "sight-singing-demo"
screenshot "sight-singing-demo.png"
s.song(s.tigers)
wait(6)
expectText(s.game .. "scoreNode/Text", "0")
expect(not visible(s.top .. "letter/levelText"), "the demo ends on no result")
expect(#requests("play_score") == 0, "nothing is reported")
