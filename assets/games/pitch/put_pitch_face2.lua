return kit.putPitchFaces "face" { look = 107 }
