-- options: --developer --open testg
-- The test page's tuner tips: offsets typed one after another give the tips of their direction, and a word that is
-- not a number gives none and keeps the sequence.
local page = "testg/Gui"
waitUntil(function() return visible(page .. "/音准提示") end, 10, "the test page")
wait(0.3)

local function offset(words)
  tap(page .. "/TuneOffset")
  for _ = 1, 6 do pressKey "backspace" end
  typeText(words)
  tap(page .. "/音准提示")
end

step "down, further down twice, back up, over and on"
for _, row in ipairs { { "-5", "1" }, { "-8", "4" }, { "x", "不是整数" }, { "-9", "9" }, { "-3", "3" }, { "2", "5" },
                       { "0", "0" } } do
  offset(row[1])
  local want = row[2]:match("^%-?%d+$") and ("提示 " .. row[2]) or row[2]
  expectText(page .. "/Tip", want)
end
screenshot "testg-tuner-tips.png"
