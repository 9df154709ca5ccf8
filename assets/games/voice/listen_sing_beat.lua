-- One sung note: a bubble with the colour of its scale degree and its syllable; it sits at the note's height.
local art = "games/voice/art/listen/"
return panel "ListenSingBeat" {
  size = { 120, 120 },
  image "RollCallImg" {
    size = { 112, 112 }, sprite = sprite(art .. "degree_1"),
    image "shine" { anchor = "stretch", sprite = sprite(art .. "bubble"), raycastTarget = false },
    text "label" { anchor = "stretch", text = "do", fontSize = 34, bold = true, align = "center", color = "#3B3355",
                   raycastTarget = false },
  },
}
