return kit.putPitchGame "GAnswer_NewPutPitchGame" { look = 31 }
