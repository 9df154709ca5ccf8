-- The guitar of the fingering view: six strings, eighteen frets and the grid the hand presses on, made by its script.
return group "Guita 1" {
  layer = 9,
  script "GuitaBodyCtr" {},
  script "PointCtr" {},
  script "NeckModel" { instrument = 0 },
}
