-- A slot on the stage: a riser that takes one player.
return kit.bandSlot "Stage" { picture = "slot" }
