return kit.putPitchFaces "face" { look = 6 }
