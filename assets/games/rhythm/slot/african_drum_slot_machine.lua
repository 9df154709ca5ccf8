-- The African-drum slot machine: spin, stop, hear the drum rhythm, then tap along and the sheep dances.
return kit.slotMachine "AfricanDrumSlotMachineGameLayer" { look = 61 }
