return kit.barLineGame "GAnswer_NewPlaceBarLines2" { look = 104 }
