-- One beat of the strip; its notes lie on their strings inside it.
return panel "FishBeatItem" { pivot = { 0, 0.5 }, size = { 60, 100 } }
