return kit.putPitchGame "GAnswer_PutPitchGameNew2" { look = 107 }
