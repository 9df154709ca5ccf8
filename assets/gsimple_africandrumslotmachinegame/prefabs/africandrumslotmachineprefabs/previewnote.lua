-- One note symbol of the row above the slot machine's pictures.
return panel "PreviewNote" { size = { 64, 64 }, image "Image" { anchor = "stretch", raycastTarget = false } }
