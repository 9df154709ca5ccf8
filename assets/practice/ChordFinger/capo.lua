-- The capo: a bar across every string behind its fret, with a knob on the bass side.
return group "capo" {
  layer = 9,
  group "Bar" { script "FingeringShape" { round = false, size = { 0.012, 0.058, 0.008 }, offset = { 0, 0.021, 0.008 },
                                          color = "#3B3355" } },
  group "Knob" { script "FingeringShape" { round = true, size = { 0.016, 0.016, 0.016 }, offset = { 0, 0.055, 0.004 },
                                           color = "#9B7EDE" } },
}
