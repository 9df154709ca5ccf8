-- A decoration beside the path: a round green hill with a little tree on its shoulder.
return group "mountain1" {
  group "Hill" { scale = { 3.2, 2.6, 3.2 }, script "DanceLineModel" { shape = "hill", color = "#7BD389" } },
  group "Tree" { x = 1.6, y = 1.3, z = -1, scale = { 1.2, 1.2, 1.2 },
                 script "DanceLineModel" { shape = "tree", color = "#4FAF6A" } },
}
