-- The ukulele of the fingering view: four strings on a shorter neck.
return group "Ukulele 1" {
  layer = 9,
  script "GuitaBodyCtr" {},
  script "PointCtr" {},
  script "NeckModel" { instrument = 1 },
}
