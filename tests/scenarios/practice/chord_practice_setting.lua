-- The chord practice on its own, from its card: a grown-up opens its settings, asks for three laps and locks the
-- child in; the laps show "/3", the way back is gone until the practice is passed, and closing the settings changes
-- nothing. The lock stands behind the parent gate: a child who ticks it and cannot turn the ring keeps the way back.
local bar = "ChordPracticeScene/ChordPractice(Clone)/ActionBar"
local dialog = "ChordPracticeScene/ChordPractice(Clone)/ChordPracticeSetting(Clone)"
-- Over a scene, the app's panels open on that scene's canvas.
local gatePanel = "ChordPracticeScene/ParentGatePanel"
local gate = gatePanel .. "/Card/Gate"

local function lockTicked()
  return find(dialog .. "/CheckBoxLock/Image").sprite == "ui/art/check_on"
end

step "the practice opens with ten laps"
openCard("practice", "chord-practice")
waitUntil(function() return visible(bar .. "/Setting") end, 15, "the practice")
expectText("TotalValueText", "/10")

step "while the settings cover the chords, a strum is not judged; closed, it is again"
local function strummed()
  local before = #trace("answer")
  strum("C3 E3 G3 C4 E4", 1.2)
  wait(3)
  return #trace("answer") - before
end
-- The practice begins to hear the strings a moment after it opens.
local heard = 0
for _ = 1, 5 do
  heard = strummed()
  if heard > 0 then break end
end
expect(heard > 0, "a strum is judged before the settings open")
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/CloseImg") end, 3, "the settings")
expect(strummed() == 0, "nothing is judged under the settings")
tap(dialog .. "/CloseImg")
waitUntil(function() return not visible(dialog) end, 3, "closed")
expect(strummed() > 0, "a strum is judged once the settings are closed")

step "a child ticks the lock: the gate asks for a grown-up, and closing it leaves the lock off"
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/ConfirmImg") end, 3, "the settings")
tap(dialog .. "/CheckBoxLock")
waitUntil(gate, 5, "the parent gate over the settings")
expect(not lockTicked(), "the lock waits for the gate")
screenshot "chord-practice-lock-gate.png"
tap(gatePanel .. "/Card/CloseButton")
waitUntil(function() return not exists(gatePanel) end, 5, "the gate closed")
expect(not lockTicked(), "a closed gate leaves the lock off")
tap(dialog .. "/ConfirmImg")
waitUntil(function() return not visible(dialog) end, 3, "the settings closed")
expect(visible(bar .. "/Back"), "the way back stays")

step "three laps, locked by a grown-up past the gate"
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/ConfirmImg") end, 3, "the settings")
expectText(dialog .. "/Stepper0/InputField/text", "1")
tap(dialog .. "/Stepper0/IncreaseBtn")
tap(dialog .. "/Stepper0/IncreaseBtn")
tap(dialog .. "/CheckBoxLock")
waitUntil(gate, 5, "the parent gate")
arc(gate, 57.8, 186, 500, 1.6)
waitUntil(function() return not exists(gatePanel) end, 5, "the gate passed")
expect(lockTicked(), "the lock ticked past the gate")
screenshot "chord-practice-setting.png"
tap(dialog .. "/ConfirmImg")
waitUntil(function() return not visible(dialog) end, 3, "the settings closed")
expectText("TotalValueText", "/3")
expect(not visible(bar .. "/Back"), "no way back while locked")

step "closing the settings changes nothing"
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/CloseImg") end, 3, "the settings again")
tap(dialog .. "/Stepper0/IncreaseBtn")
tap(dialog .. "/CloseImg")
waitUntil(function() return not visible(dialog) end, 3, "closed")
expectText("TotalValueText", "/3")
screenshot "chord-practice-locked.png"
