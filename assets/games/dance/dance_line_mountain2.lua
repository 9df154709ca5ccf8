-- A decoration beside the path: three trees of a small wood.
return group "mountain2" {
  group "Tree1" { scale = { 2.2, 2.2, 2.2 }, script "DanceLineModel" { shape = "tree", color = "#5CBF73" } },
  group "Tree2" { x = 1.4, z = 0.9, scale = { 1.6, 1.6, 1.6 },
                  script "DanceLineModel" { shape = "tree", color = "#7BD389" } },
  group "Tree3" { x = -1.1, z = 1.2, scale = { 1.3, 1.3, 1.3 },
                  script "DanceLineModel" { shape = "tree", color = "#4FAF6A" } },
}
