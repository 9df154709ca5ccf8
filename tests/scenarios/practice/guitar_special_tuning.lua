-- The guitar tuner's list of tunings, longer than the screen, scrolls: the longest name, "Tune down 1/2 step" and
-- its six notes, reads on two lines in the list, in the drop-down and in the title, in letters large enough to
-- read; "Dropped D" chosen from it relabels the thickest string D and titles the tuner, its long name shown left of
-- the drop-down's arrow, and a low D plucked in tune marks it done.
local looks = require "steps.looks"
local tuner = "TunerScene/bg2/TunerH"
local model = tuner .. "/Instrument/instrumentModel"

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
expectText(model .. "/StringName6/name", "E")

local list = "TunerScene/Blocker/Dropdown List"
local caption = "TunerScene/bg2/LeftArea/Dropdown/label"

step "the longest name reads on two lines wherever it shows"
tap "TunerScene/bg2/LeftArea/Dropdown"
waitUntil(list, 5, "the list of tunings")
looks.check "guitar-tunings"
screenshot "guitar-tunings.png"
-- Every row in one size, a long name on two lines broken before its bracket.
expectText(list .. "/Viewport/Content/Item 2: Tune down 1 step(D G C F A D)/Label", "Tune down 1 step\n(D G C F A D)")
-- The row under "Standard" (the name holds a "/", which a node path cannot).
local standard = find(list .. "/Viewport/Content/Item 0: Standard(E A D G B E)").rect
tap { standard[1] + standard[3] / 2, standard[2] - standard[4] / 2 }
frames(3)
expectText(caption, "Tune down 1/2 step\n(Eb Ab Db Gb Bb Eb)")
expectText(tuner .. "/TextTitle", "Tune down 1/2 step(Eb Ab Db Gb Bb Eb)")
looks.check "guitar-tune-down-half"
screenshot "guitar-tune-down-half.png"

step "choose Dropped D"
tap "TunerScene/bg2/LeftArea/Dropdown"
waitUntil(list, 5, "the list of tunings")
local dropped = list .. "/Viewport/Content/Item 4: Dropped D(D A D G B E)"
reveal(dropped, list, { 0, 150 })
tap(dropped)
frames(3)
expectText(caption, "Dropped D\n(D A D G B E)")
expectText(model .. "/StringName6/name", "D")
expectText(tuner .. "/TextTitle", "Dropped D(D A D G B E)")
local label, arrow = find("TunerScene/bg2/LeftArea/Dropdown/label"), find("TunerScene/bg2/LeftArea/Dropdown/arrow")
expect(label.rect[1] + label.rect[3] <= arrow.rect[1], "the tuning's name stays left of the drop-down's arrow")
expect(not label.cut, "the long name fits beside it")
screenshot "guitar-dropped-d.png"

step "tune the low D"
play "73.42Hz:0.8"
expect(visible(model .. "/StringName6/bgImg/SelectedFlagImg"), "the low D is in tune")
screenshot "guitar-dropped-d-tuned.png"
