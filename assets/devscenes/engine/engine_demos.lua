-- The engine demos: the hero walking its cube trail in a little world on the right (the space key turns it), a
-- button for a row of marker cubes, and behind them the line and the two halves the UI manager lays out.
return kit.developerPage "EngineDemos" {
  area = { anchor = "topLeft", pivot = { 0, 1 }, x = 200, y = -20, size = { 480, 330 } },
  back = call("EngineDemos", "backScene"),
  under = { panel "Canvas" { anchor = "stretch",
    box "go" { anchor = "stretch", color = "#7BD38966", radius = 16, raycastTarget = false },
    box "go1" { anchor = "stretch", color = "#7CC8F266", radius = 16, raycastTarget = false },
  } },
  kit.card "ViewCard" { anchor = "right", pivot = { 1, 0.5 }, x = -40, y = -110, size = { 560, 440 }, color = "paper",
    rawImage "WorldView" { anchor = "stretch", size = { -24, -24 }, color = "#FFFFFF", script "WorldView" {} },
  },
  script "EngineDemos" { guiRoot = node "Gui" },
  script "DrawLine" { go = node "Canvas/go", go1 = node "Canvas/go1" },
}
