-- Lolo's keys: the same game on the little keyboard. Only the measure's keys (and the material's extra one) stay
-- white; the child plays "Two Tigers" back key by key and passes.
local mascot = require "steps.mascot_bells"
local keys = mascot.game .. "Piano/Keys/"
local score = mascot.game .. "Title_Score/Text_Score"
local tune = { { "60_do", "62_re", "64_mi", "60_do" }, { "60_do", "62_re", "64_mi", "60_do" }, { "64_mi", "65_fa", "67_sol" } }

step "open Lolo's keys"
mascot.open("mascot-keys", "mascot-keys")

for m, measure in ipairs(tune) do
  step("measure " .. m)
  mascot.turn()
  if m == 1 then mascot.shot "mascot-keys-turn" end
  if m == 3 then
    expect(find(keys .. "whiteKey_69_la").color == "#FFFFFFFF", "the extra key stays white")
    expect(find(keys .. "whiteKey_71_ti").color ~= "#FFFFFFFF", "a key of no use is greyed")
  end
  for i, k in ipairs(measure) do
    tap(keys .. "whiteKey_" .. k)
    wait(0.4)
    if m == 1 and i == 2 then mascot.shot "mascot-keys-playing" end
  end
  expectText(score, tostring(10 * m))
end

step "the result"
mascot.sent("instruments-114-keys", "0")
mascot.endCard "你跟着洛洛敲对了3段！"
-- The keys end as the bells do, with all three stars for a run without a wrong key; the check waits for the stars to
-- land, so the picture shows them.
require("steps.endings").check(114, "won", { stars = 3 })
mascot.shot "mascot-keys-result"
