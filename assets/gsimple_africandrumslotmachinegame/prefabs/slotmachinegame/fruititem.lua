-- One fruit of the slot machine's row: its picture shows the note value it stands for.
return image "FruitItem" { size = { 120, 120 }, raycastTarget = false }
