-- The warm-up of the "小星星" song path, passed by one lap in order: its result stands alone. A child who goes on
-- strumming under the result gets no verdict there, and the next game starts from nothing.
local panel = "ScorePractice/gameHost/PracticeGamePanel"
local result = "ScorePractice/PracticeResultPanel"
local strums = { C = "C3 E3 G3 C4 E4", F = "F2 C3 F3 A3 C4 F4", G = "G2 B2 D3 G3 B3 G4" }
local order = { "C", "F", "G" }

local function playInOrder(count)
  for i = 1, count do
    strum(strums[order[(i - 1) % 3 + 1]], 1.2)
    wait(0.8)
  end
end

step "the warm-up, one lap in order"
openCard("practice", "song-path")
waitUntil(function() return exists(panel .. "/strip") end, 20, "the chord games")
waitUntil(function() return visible(panel .. "/cuttimepanel") end, 10, "the count-in")
waitUntil(function() return not visible(panel .. "/cuttimepanel") end, 6, "the end of the count-in")
playInOrder(3)
waitUntil(function() return visible(result .. "/buttom/again") end, 20, "the result")
wait(0.5)
expectText(result .. "/buttom/again/Text", "下一关")
local right, wrong = traced("answer", "right"), traced("answer", "wrong")
expect(right == 3, ("the lap is three right answers, not %d"):format(right))

step "strumming on under the result"
playInOrder(6)
expect(visible(result .. "/buttom/again"), "the result stays")
expect(traced("answer", "right") == right and traced("answer", "wrong") == wrong,
       ("no chord is judged under the result (%d right, %d wrong after it)"):format(
         traced("answer", "right") - right, traced("answer", "wrong") - wrong))
screenshot "song-path-warmup-result.png"
