-- What the look check (look.lua) lets pass, each with its reason: `fault` is the finding's kind, `path` a part of
-- the node's path (with `whole = true`, the node itself: the end of its path); `meets` keeps an overlap entry to an
-- overlap with that one node, `under` a covered text's entry to the picture (the end of its path) over the words;
-- `orientation = "upright"` or `"landscape"` keeps an entry to one of the two runs.
-- The instrument puzzle's trays, one entry a tray.
local heapedPieces = "the instrument's pieces lie scattered across the tray, each in a lane of its own, neighbours "
                     .. "overlapping at their ends as a box of parts does; a finger lifts the one on top"
-- The course fish games and their demonstration.
local fishSwimIn = "a guitar's chord cards stand over six strings, taller than the room between the host's corner "
                   .. "buttons and the slider at the foot: a card's name passes under a corner button for a moment as "
                   .. "it comes in from the right edge, and again as it leaves at the left"
local entries = {
  { fault = "toast over", path = "/BalancePole", whole = true,
    reason = "the balance's beam tips once the game has started, after the start toast has found its place above "
             .. "it; the tipped beam's box reaches under the toast's corner, the beam itself passes below it" },
  { fault = "overlap", path = "TestSwitch/Game/GWait_RhythmPressClockNew2(Clone)/clocks/",
    reason = "the developer harness (only with --developer) lays its buttons along the window's foot over the game it "
             .. "hosts, and the bell game stands its bells on that floor; the harness's buttons take the touch" },
  { fault = "overlap", path = "BLETest/Gui/Page", whole = true, meets = "AudioDelayTest/Band/Gui/+0.05",
    reason = "the latency panel (only with --developer) is a band over whatever screen shows, the developer page it "
             .. "is opened from included; its buttons take the touch until it is closed" },
  { fault = "covered text", path = "BLETest/Gui/Page/content/",
    reason = "the latency panel (only with --developer) is a band over whatever screen shows, the developer page it "
             .. "is opened from included; its buttons lie over the page's words until it is closed" },
  { fault = "overlap", path = "BLETest/Gui/Page/content/",
    reason = "the latency panel (only with --developer) is a band over whatever screen shows, the developer page it "
             .. "is opened from included; which of the page's buttons lie under its buttons depends on how far the "
             .. "page was scrolled, and the band's buttons take the touch until it is closed" },
  { fault = "covered text", path = "/CourseFishGame/ChoreParent/", under = "PlayCtrl", reason = fishSwimIn },
  { fault = "covered text", path = "/CourseFishGame/ChoreParent/", under = "GameShowScene/Back", reason = fishSwimIn },
  { fault = "covered sign", path = "/CourseFishGame/ChoreParent/", reason = fishSwimIn },
  { fault = "covered text", path = "PlayBellSpiritLolo(Clone)/BG/", under = "Image_Mask",
    reason = "the mascot's curtain slides up over the bells (or the keys) while it plays the measure and down again "
             .. "for the child's turn: as it moves, a bell's number is under its edge while the bell shows beside it" },
  { fault = "covered text", path = "GRhythm_ChordEggWaterfall(Clone)/Eggs/", under = "ScorePanel",
    reason = "the chord eggs fall in from above the screen behind the score at its top: an egg's chord name passes "
             .. "under the score for a moment as the egg comes in" },
  { fault = "covered sign", path = "SingFruitGameLayer(Clone)/Bg/mnPractice/mnLayer/content/",
    reason = "the sing homework's notes scroll in from the staff's right end, under the teacher's sing button, on to "
             .. "the cursor: a note passes under the button on its way in" },
  { fault = "covered text", path = "ScorePractice/staveParent/staveLayer/staveLayer(Clone)/scrollViewNode/contentNode/lyricsContentNode/",
    reason = "the tab score's lyrics scroll in from the staff's right end, under the speed button, on to the cursor "
             .. "and out under the play button left of it: a syllable passes under a button far ahead of its note, "
             .. "and again once sung" },
  { fault = "covered text", path = "/CourseDemoFishGame/ChoreParent/", under = "PlayCtrl", reason = fishSwimIn },
  { fault = "covered text", path = "/CourseDemoFishGame/ChoreParent/", under = "GameShowScene/Back", reason = fishSwimIn },
  { fault = "covered text", path = "NewResultRankPanel/Card/Title", whole = true,
    under = "NewResultRankPanel/Card/Level/Rays",
    reason = "the rays behind a result's badge turn round it; they are drawn round its middle, and only the corners "
             .. "of their square, which draw nothing, sweep past the end of the title as they turn" },
  { fault = "covered text", path = "ZEZErizuz/Player/objectContentNode/ORGTunerH(Clone)/",
    reason = "a lesson's tuner slides away upwards as the practice after it (the metronome) slides in below: for a "
             .. "moment the card coming in passes over the tuner's last words on their way out" },
  { fault = "overlap", path = "PuzzleMusicalPanel(Clone)/MainPanel/GameArea/Piano/PianoPieces/",
    reason = heapedPieces },
  { fault = "overlap", path = "PuzzleMusicalPanel(Clone)/MainPanel/GameArea/Xylophone/XylophonePieces/",
    reason = heapedPieces },
  { fault = "overlap", path = "PuzzleMusicalPanel(Clone)/MainPanel/GameArea/Guitar/GuitarPieces/Other/",
    reason = heapedPieces },
  { fault = "small target", path = "PuzzleMusicalPanel(Clone)/MainPanel/GameArea/Guitar/GuitarPieces/Strings/",
    reason = "a guitar's strings lie close together across its neck and body, as on a real guitar; a finger drawn "
             .. "across them sounds each one it passes" },
  { fault = "small target", path = "/KeyContent/PianoCom/",
    reason = "a piano keyboard shows 14 to 21 white keys across the screen, each 60 to 95 units wide, and black keys "
             .. "half as wide: the keys are as wide as a piano's, and a child presses them with one finger" },
  { fault = "overlap", path = "/KeyContent/PianoCom/",
    reason = "a piano's black keys lie over the white keys, and neighbouring white keys share their edge line" },
  { fault = "small target", path = "/Field/Content/Zoom/PianoCom/",
    reason = "the keyboard waterfall and its score practice show 15 to 20 white keys across the screen, as wide as a "
             .. "piano's, and black keys half as wide; a child presses them with one finger" },
  { fault = "overlap", path = "/Field/Content/Zoom/PianoCom/",
    reason = "a piano's black keys lie over the white keys, and neighbouring white keys share their edge line" },
  { fault = "small target", path = "GRhythm_ChordEggWaterfall(Clone)/Keyboard/",
    reason = "the chord eggs' keyboard has two octaves, 14 white keys 80 units wide and black keys half as wide" },
  { fault = "overlap", path = "GRhythm_ChordEggWaterfall(Clone)/Keyboard/",
    reason = "a piano's black keys lie over the white keys" },
  { fault = "small target", path = "PlayBellSpiritLolo(Clone)/BG/Piano/Keys/blackKey_",
    reason = "Lolo's keyboard has eight white keys 88 units wide and black keys half as wide, as on a piano" },
  { fault = "overlap", path = "PlayBellSpiritLolo(Clone)/BG/Piano/Keys/",
    reason = "a piano's black keys lie over the white keys" },
  { fault = "off screen", path = "GRhythm_WhiteBlock(Clone)/WhiteBlockBeatParent",
    reason = "the white-tile board is a score long: it scrolls down through the screen, most of it above or below" },
  { fault = "small target", path = "KalimbaTuner/Instrument/instrumentModel/Head/StringName",
    reason = "the standard kalimba has 17 keys side by side (10 in its small form): across the screen each tine's "
             .. "button is as wide as the tine spacing, about 45 units, never 88" },
  { fault = "off screen", path = "ZEZErizuz/Player/objectContentNode/staveLayer(Clone)/scrollViewNode", whole = true,
    reason = "a lesson's tablature band slides up from below the bottom edge as it comes on" },
  { fault = "overlap", path = "ZEZErizuz/Player/videoContentNode", whole = true,
    meets = "ZEZErizuz/Player/objectContentNode/staveLayer(Clone)/scrollViewNode",
    reason = "a lesson's tablature band lies over the video; while it neither scrolls nor selects, taps on it reach the video" },
  { fault = "overlap", path = "ZEZErizuz/Player/videoContentNode", whole = true,
    meets = "ZEZErizuz/Player/objectContentNode/MusicalNotationBIT(Clone)/staff/sheet/score",
    reason = "the lesson's video is the whole screen's tap area, under everything the lesson shows: a tap that misses "
             .. "the score over it brings the control bars, a touch on the score is the score's own" },
  { fault = "off screen", path = "TakePhotoGame2(Clone)/Scroll View",
    reason = "the photo booth's strip of frames slides away below the bottom edge, leaving its tip above; a tap on "
             .. "the screen brings it back" },
  { fault = "off screen", path = "TakePhotoGame(Clone)/Scroll View",
    reason = "the photo-frame booth's strip slides away below the bottom edge; a tap on the screen brings it back" },
  { fault = "small target", path = "ChordLibraryScene/Panel/ChordPanel/Results/List/Viewport/Content/",
    reason = "while the fingerboard's strip is down each diagram wears a small add badge; the whole diagram is "
             .. "the target and a tap anywhere on it adds the chord" },
  { fault = "small target", path = "PanelRhythmCreation_Mono(Clone)/Background/GameArea/PanelNoteAera/PanelOperationArea/",
    reason = "the rhythm grid has a column for every sixteenth of the bar, sixteen across the screen: an instrument "
             .. "placed in a cell is as wide as its column, about 64 units, and a tap takes it out again" },
  { fault = "small target", path = "MetronomeScene/Metronome/Beats/TempoItem",
    reason = "the metronome's bar is one row of beats as wide as four full-size beats: in a metre of five beats or "
             .. "more (6/8, 12/8) every beat shrinks to share it, each still a column the height of the row" },
  { fault = "small target", path = "GWait_PianoGameSnowMonsterPrefab(Clone)/Piano/BlackKeys/",
    reason = "the snow monsters' keyboard is an octave of a piano: its black keys are half as wide as the white ones" },
  { fault = "overlap", path = "GWait_PianoGameSnowMonsterPrefab(Clone)/Piano/KeyBoard/",
    reason = "a piano's black keys lie over the white keys" },
  { fault = "small target", path = "VirtualTools/Gui/",
    reason = "the instrument tool's Play, Pause, Stop and turn-back buttons keep the corner's fixed size, 100 by 50 "
             .. "(the last 50 by 50) along the top right edge: a developer's controls, not a child's" },
  { fault = "off screen", path = "VirtualTools/List",
    reason = "the instrument tool's list waits slid out past the left edge, leaving its handle on the screen; a tap "
             .. "on the handle slides it in" },
  { fault = "overlap", path = "VirtualTools/List", meets = "VirtualTools/InstrumentView",
    reason = "the instrument tool's list slides in over the instrument's view while a developer picks from it, and "
             .. "slides out again at the pick" },
  { fault = "off screen", path = "ZEZErizuz/Player/objectContentNode/ORGTunerH(Clone)/Instrument/instrumentModel/",
    reason = "the developer's lesson (only with --developer) brings its tuner card up from below the screen when "
             .. "the recording reaches it: its string buttons pass the bottom edge on the way into place" },
  { fault = "overlap", path = "ZEZErizuz/Player/objectContentNode/ORGTunerH(Clone)/ToggleSwitch",
    meets = "ZEZErizuz/Player/objectContentNode/Metronome(Clone)/Cover",
    reason = "the developer's lesson's tuner card, coming up from below the screen, passes over the metronome's card "
             .. "on the way into place" },
  { fault = "small target", path = "ZEZErizuz/Player/objectContentNode/Metronome(Clone)/Egg",
    reason = "the testers' hidden tap of the metronome draws nothing and no child is meant to find it; in the "
             .. "developer's lesson (only with --developer) it shrinks with the metronome's card" },
}
-- The stars a right strum throws out round the cursor fish fade in half a second; on the way one may cross a chord
-- card's finger number, one star for each of the six places round the fish.
for i = 1, 6 do
  entries[#entries + 1] = { fault = "covered text", path = "/CourseFishGame/ChoreParent/", under = "/Stars/Star" .. i,
                            reason = "a right strum's stars fly out round the fish and fade within half a second: "
                                     .. "one may cross a chord card's finger number on the way" }
end
return entries
