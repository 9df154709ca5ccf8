-- A pressed point: a round marker just above the string, in the colour of its finger.
return group "cursor" {
  layer = 9,
  script "FingeringShape" { round = true, size = { 0.009, 0.009, 0.004 }, offset = { 0, 0, 0.0035 } },
}
