-- One drum of the African-drum machine's row: its skin shows the note value it stands for.
return panel "Note" { size = { 120, 120 }, image "Image" { size = { 120, 120 }, raycastTarget = false } }
