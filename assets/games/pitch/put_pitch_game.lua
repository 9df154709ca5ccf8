return kit.putPitchGame "GAnswer_PutPitchGame" { look = 6 }
