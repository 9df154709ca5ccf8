-- A slot of the press-the-bell band: a little table with a cushion for one bell.
return kit.bandSlot "Stage" { picture = "table" }
