-- also: --edition main
-- The showcase score's two panels: the tracks (each track's sound and staff switched off and on, the last staff kept)
-- and the reverb (a slider moved, applied, closed).
local tracks = "NotationShowcase/MNTrackPanel"
local rows = tracks .. "/Content/List/content"
local reverb = "NotationShowcase/MNReverbPanel"

step "open the showcase from the home screen"
openCard("practice", "showcase")
waitUntil("NotationShowcase/tracks", 15, "the showcase")
frames(3)
expect(exists("NotationShowcase/sheet/score/content/track-1"), "both staves are drawn")

step "open the track panel"
tap "NotationShowcase/tracks"
waitUntil(rows .. "/1/PlayButton", 5, "the track rows")
frames(3)
screenshot "notation-tracks.png"
expectText(rows .. "/0/PlayButton/Text", "播放")
expectText(rows .. "/1/ShowButton/Text", "显示")

step "silence a track while the score plays, and sound it again"
tap(rows .. "/1/PlayButton")
expectText(rows .. "/1/PlayButton/Text", "非播放")
expectText(rows .. "/0/PlayButton/Text", "播放")
tap(rows .. "/1/PlayButton")
expectText(rows .. "/1/PlayButton/Text", "播放")

step "hide a staff and show it again"
tap(rows .. "/1/ShowButton")
expectText(rows .. "/1/ShowButton/Text", "非显示")
frames(2)
expect(not exists("NotationShowcase/sheet/score/content/track-1"), "one staff is drawn")
screenshot "notation-tracks-one-staff.png"

step "the last staff shown cannot be hidden"
tap(rows .. "/0/ShowButton")
expectText(rows .. "/0/ShowButton/Text", "显示")
expect(exists("NotationShowcase/sheet/score/content/track-0"), "the staff stays")

step "both staves again, and close"
tap(rows .. "/1/ShowButton")
expectText(rows .. "/1/ShowButton/Text", "显示")
tap(tracks .. "/Content/CloseButton")
waitUntil(function() return not exists(tracks) end, 5, "the track panel closed")
frames(2)
expect(exists("NotationShowcase/sheet/score/content/track-1"), "both staves are drawn again")
screenshot "notation-tracks-closed.png"

step "play with the panel reopened: the switches remember"
tap "NotationShowcase/controls/play"
wait(1)
tap "NotationShowcase/tracks"
waitUntil(rows .. "/0/PlayButton", 5, "the track rows")
tap(rows .. "/0/PlayButton")
expectText(rows .. "/0/PlayButton/Text", "非播放")
tap(tracks .. "/Content/CloseButton")
waitUntil(function() return not exists(tracks) end, 5, "the track panel closed")
tap "NotationShowcase/tracks"
waitUntil(rows .. "/0/PlayButton", 5, "the track rows")
expectText(rows .. "/0/PlayButton/Text", "非播放")
tap(rows .. "/0/PlayButton")
tap(tracks .. "/Content/CloseButton")
tap "NotationShowcase/controls/pause"

step "open the reverb panel"
tap "NotationShowcase/reverb"
waitUntil(reverb .. "/Content/SliderPanel/Slider7", 5, "the reverb sliders")
frames(3)
expectText(reverb .. "/Content/SliderPanel/Slider1/Text", "DryWetMix")
expectText(reverb .. "/Content/SliderPanel/Slider2/ValueText", "1")
screenshot "notation-reverb.png"

step "move a slider, apply and close"
drag(reverb .. "/Content/SliderPanel/Slider2", { by = { 120, 0 } }, 0.4)
expect(text(reverb .. "/Content/SliderPanel/Slider2/ValueText") ~= "1", "the value shown follows the slider")
screenshot "notation-reverb-moved.png"
tap(reverb .. "/Content/ApplyButton")
tap(reverb .. "/Content/ResetButton")
tap(reverb .. "/Content/CloseButton")
waitUntil(function() return not exists(reverb) end, 5, "the reverb panel closed")
tap "NotationShowcase/back"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_practice") end, 10, "the home screen")
