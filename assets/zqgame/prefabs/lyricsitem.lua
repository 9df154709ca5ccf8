-- One word of a song's lyrics under a scrolling score.
return text "LyricsItem" {
  size = { 120, 44 }, text = "", fontSize = 30, align = "center", color = "#3B3355", raycastTarget = false,
}
