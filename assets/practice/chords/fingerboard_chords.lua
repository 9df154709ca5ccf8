-- The fingerboard's chord shelf: the everyday chords of the guitar or the ukulele to pick from, under the entrance
-- that lists the picks and opens the fingerboard.
local function chord(i)
  local x = ((i % 4) - 1.5) * 250
  local y = i < 4 and 40 or -100
  return kit.button("Chord" .. i) { label = "C", icon = "🎵", x = x, y = y, size = { 230, 120 }, color = "sky",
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
  panel "Shelf" { anchor = "center", y = -95, size = { 1000, 300 }, chords },
  kit.fingerboardEntrance "SimulateEntrance" { modes = "SimulateModes" },
  kit.fingerboardModes "SimulateModes" {},
  script "FingerboardChords" { entrance = node "SimulateEntrance", shelf = node "Shelf" },
}
