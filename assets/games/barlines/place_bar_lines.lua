return kit.barLineGame "GAnswer_PlaceBarLines" { look = 16 }
