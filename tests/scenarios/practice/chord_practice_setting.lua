-- The chord practice on its own, from its card: a grown-up opens its settings, asks for three laps and locks the
-- child in; the laps show "/3", the way back is gone until the practice is passed, and closing the settings changes
-- nothing.
local bar = "ChordPracticeScene/ChordPractice(Clone)/ActionBar"
local dialog = "ChordPracticeScene/ChordPractice(Clone)/ChordPracticeSetting(Clone)"

step "the practice opens with ten laps"
openCard("practice", "chord-practice")
waitUntil(function() return visible(bar .. "/Setting") end, 15, "the practice")
expectText("TotalValueText", "/10")

step "three laps, locked"
tap(bar .. "/Setting")
waitUntil(function() return visible(dialog .. "/ConfirmImg") end, 3, "the settings")
expectText(dialog .. "/Stepper0/InputField/text", "1")
tap(dialog .. "/Stepper0/IncreaseBtn")
tap(dialog .. "/Stepper0/IncreaseBtn")
tap(dialog .. "/CheckBoxLock")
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
