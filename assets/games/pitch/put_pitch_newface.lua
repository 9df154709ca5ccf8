return kit.putPitchFaces "face" { look = 31 }
