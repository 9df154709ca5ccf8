-- The chord hand from the home screen: the hand takes C, G and the F barre on the guitar, then two ukulele chords,
-- is seen from all seven views, and turns round when dragged in the free view.
local s = "FingeringScene"

step "open the chord hand"
openCard("practice", "fingering")
waitUntil(s .. "/ViewCard/HandView", 10, "the hand view")
wait(1.5)
expect(find(s .. "/ViewCard/HandView").picture, "the hand is drawn into its picture")
screenshot "fingering-start.png"

step "guitar chords"
for i, name in ipairs({ "C", "G", "F" }) do
  tap(s .. "/Chords/Chord" .. (i - 1))
  expectText(s .. "/Chords/Chord" .. (i - 1) .. "/label", name)
  wait(0.6)
  screenshot("fingering-guitar-" .. name .. ".png")
end

step "every view"
for view = 0, 6 do
  tap(s .. "/Views/View" .. view)
  wait(1.2)
  screenshot("fingering-view-" .. view .. ".png")
end

step "orbit by drag"
tap(s .. "/Views/View1")
wait(0.3)
drag({ 1000, 620 }, { 1150, 560 }, 0.6)
wait(0.2)
screenshot "fingering-orbit.png"

step "ukulele chords"
tap(s .. "/Views/View0")
tap(s .. "/Ukulele")
wait(1.2)
expectText(s .. "/Chords/Chord0/label", "C")
screenshot "fingering-ukulele-C.png"
tap(s .. "/Chords/Chord1")
wait(0.6)
expectText(s .. "/Chords/Chord1/label", "G")
screenshot "fingering-ukulele-G.png"
for view = 0, 6 do
  tap(s .. "/Views/View" .. view)
  wait(1.2)
end
screenshot "fingering-ukulele-views.png"
expect(#trace("error") == 0, "no fault on the way")

step "back home"
tap(s .. "/Back")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards") end, 10, "the home screen")
