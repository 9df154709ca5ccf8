-- Blow the tune (type 96, a melodica material), some of it blown and some rung: the child blows the first two notes
-- into the microphone and rings five later bells on the screen. Seven of fifteen score, 46 points; the card's shares
-- are those of the same seven bells, as its points are, not the microphone's two of fifteen beside them.
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-96", "GWait_RhythmPressClockNew2", "bells-rung-and-blown")

step "two notes blown, five bells rung"
local rung = { [9] = "Clock_Mi", [10] = "Clock_Fa", [11] = "Clock_Sol", [12] = "Clock_Sol", [13] = "Clock_La" }
for i, note in ipairs(bells.tigers) do
  local at = start + note[1]
  if at > now() then wait(at - now()) end
  if i <= 2 then
    play(note[2] .. ":0.45")
  elseif rung[i] then
    wait(0.05)
    tap(game .. "clocks/" .. rung[i] .. "/body")
  end
end

step "the result card: points and shares of the same bells"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 15, "the result card")
looks.check "bells-rung-and-blown-result"
screenshot "bells-rung-and-blown-result.png"
expectText(game .. "scoreObj/scoreTxt", "70")
expectText(game .. "PianoResultRankPanel/Card/Score", "46 分")
for _, share in ipairs({ "Rhythm", "Pitch" }) do
  local shown = text(game .. "PianoResultRankPanel/Card/" .. share)
  expect(shown:find("46%", 1, true) ~= nil, "the " .. share:lower() .. " share of the bells that scored: " .. shown)
end
