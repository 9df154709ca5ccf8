-- Sight-singing with the sung syllables sent to the recogniser: each sung measure goes out on its own, the next only
-- once the answer to the last has come. Then the recogniser falls silent: the piece ends, "正在处理结果" shows, and
-- the result comes ten seconds later all the same.
local s = require "steps.sight_singing"

local function exchanges()
  local out = {}
  for _, e in ipairs(trace("call")) do
    if e.name:find("startASR", 1, true) then out[#out + 1] = { t = e.t, kind = "sent", measure = tonumber(e.text:match("^(%-?%d+)")) } end
  end
  for _, e in ipairs(trace("message")) do
    if e.name:find("baiduAsrCallback", 1, true) then
      out[#out + 1] = { t = e.t, kind = "answer", measure = tonumber(e.text:match('"index":(%-?%d+)')) }
    end
  end
  table.sort(out, function(a, b) return a.t < b.t or (a.t == b.t and a.kind == "sent" and b.kind ~= "sent") end)
  return out
end

step "sing with the recogniser answering"
openCard("games", "sight-singing")
s.countIn()
s.song(s.tigers)
s.result()
local seen = exchanges()
expect(#seen >= 12, "every sung measure went out and came back: " .. #seen)
for i = 1, #seen, 2 do
  expect(seen[i].kind == "sent" and seen[i + 1] and seen[i + 1].kind == "answer" and
         seen[i + 1].measure == seen[i].measure, "one measure out at a time, answered before the next")
end

step "sing again with the recogniser silent"
hostFail("startASR", -1)
tap(s.top .. "Buttons/ReplayButton")
s.countIn()
s.song(s.tigers)
local ended = now()
waitUntil(function() return #toasts("正在处理结果") > 0 end, 5, "the wait for the syllables")
s.result()
local waited = now() - ended
expect(waited >= 9 and waited <= 13, "the result came after the ten-second wait: " .. waited)
expectText(s.top .. "letter/levelText", "A+")
