-- One floor tile of the dance line: its top, the block under it and the safe volume the line rests on.
return group "TileBox" {
  group "Quad" { script "DanceLineModel" { shape = "floor", color = "#FFF6E5" } },
  group "Edge" { script "DanceLineModel" { shape = "block", color = "#FFC845" } },
  group "safe" { script "BoxCollider" {} },
}
