-- The fruit slot machine: spin, stop, hear the rhythm, then tap along and the monkey gathers the fruits.
return kit.slotMachine "SlotMachineGameLayer" { look = 60 }
