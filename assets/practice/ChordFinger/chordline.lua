-- A pressed string, drawn from one end through the pressed point to the other.
return group "ChordLine" {
  layer = 9,
  script "LineRenderer" { width = 0.0018, color = "#FF7A6B" },
}
