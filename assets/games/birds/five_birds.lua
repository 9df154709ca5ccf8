-- Five birds: five birds sit on the staff, one a step above the other; sing each one's note to set it free.
return kit.birdSingPage "FiveBirdGameLayer" { mode = "fiveBirdGame", hint = "一只一只唱，小鸟就飞走啦！" }
