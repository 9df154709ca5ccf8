-- A row of the white-tile board: its tiles, and "EmptyCheck" with the four lanes' tap zones.
return panel "WhiteBlockBeatItem" { anchor = "bottom", size = { 120, 120 },
  panel "EmptyCheck" { anchor = "bottom", size = { 120, 0 } },
}
