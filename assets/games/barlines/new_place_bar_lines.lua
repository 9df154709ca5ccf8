return kit.barLineGame "GAnswer_NewPlaceBarLines" { look = 35 }
