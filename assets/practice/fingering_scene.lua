-- Where the fingers go: a hand on a guitar or ukulele neck takes the shape of the chord chosen on the left, seen
-- from the view chosen below; dragging on the picture turns round the hand in the free view.
local function chord(name, label, index, y)
  return kit.button(name) { label = label, icon = "note", anchor = "topLeft", x = 0, y = y, size = { 288, 104 },
                            color = "sky", onClick = call("FingeringScene", "chooseChord", index) }
end
local function viewButton(index, icon, word, x)
  return kit.button("View" .. index) { icon = icon, word = word, anchor = "bottom", x = x, y = 16,
                                       size = { 104, 104 }, color = "paper", onClick = call("FingeringScene", "chooseView", index) }
end
return canvas "FingeringScene" {
  kit.backdrop "room",
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -16 },
  kit.button "Guitar" { picture = "practice/art/instrument_guitar", anchor = "topLeft", x = 24, y = -136, size = { 136, 104 }, color = "sun",
                        onClick = call("FingeringScene", "chooseInstrument", 0) },
  kit.button "Ukulele" { picture = "practice/art/instrument_ukulele", anchor = "topLeft", x = 176, y = -136, size = { 136, 104 }, color = "grass",
                         onClick = call("FingeringScene", "chooseInstrument", 1) },
  panel "Chords" {
    anchor = "topLeft", size = { 288, 360 }, x = 24, y = -260,
    chord("Chord0", "C", 0, 0),
    chord("Chord1", "G", 1, -120),
    chord("Chord2", "F", 2, -240),
  },
  kit.card "ViewCard" {
    anchor = "topRight", x = -16, y = -16, size = { 960, 520 }, color = "paper",
    rawImage "HandView" { anchor = "stretch", x = 0, y = 0, size = { -24, -24 } },
  },
  panel "Views" {
    anchor = "bottom", size = { 860, 120 }, x = 170,
    viewButton(0, "up", "上面", -360), viewButton(1, "again", "转一转", -240), viewButton(2, "eye", "前面", -120),
    viewButton(3, "video", "跟着看", 0), viewButton(4, "hand", "后面", 120), viewButton(5, "search", "远处", 240),
    viewButton(6, "forward", "侧面", 360),
  },
  script "FingeringScene" { backObj = node "Back", handView = node "ViewCard/HandView" },
}
