-- The fingerboard's chord shelf: the everyday chords of the guitar or the ukulele to pick from, under the entrance
-- that lists the picks and opens the fingerboard.
local function chord(i)
  return kit.button("Chord" .. i) { label = "C", icon = "🎵", size = { 230, 120 }, color = "sky",
                                    onClick = call("FingerboardChords", "pick", i) }
end
local chords = {}
for i = 0, 7 do chords[#chords + 1] = chord(i) end

return canvas "FingerboardChords" {
  kit.backdrop "room",
  kit.button "Back" { icon = "⬅️", anchor = "bottomLeft", x = 24, y = 24, onClick = call("FingerboardChords", "onBackClick") },
  kit.button "Guitar" { icon = "🎸", label = "吉他", anchor = "bottomRight", x = -330, y = 24, size = { 280, 104 },
                        color = "sun", onClick = call("FingerboardChords", "chooseInstrument", 0) },
  kit.button "Ukulele" { icon = "🪕", label = "尤克里里", anchor = "bottomRight", x = -24, y = 24, size = { 290, 104 },
                         color = "grass", fontSize = 30, onClick = call("FingerboardChords", "chooseInstrument", 1) },
  -- Below the entrance and above the buttons, as many chords a row as fit.
  grid "Shelf" { anchor = "stretch", y = -40, size = { -80, -400 }, cellSize = { 230, 120 }, cellSpacing = { 20, 20 },
                 childAlignment = 4, chords },
  kit.fingerboardEntrance "SimulateEntrance" { modes = "SimulateModes" },
  kit.fingerboardModes "SimulateModes" {},
  script "FingerboardChords" { entrance = node "SimulateEntrance", shelf = node "Shelf" },
}
