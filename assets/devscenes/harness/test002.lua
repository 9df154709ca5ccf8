-- The hand-loading page: the balance game laid on the stage by hand, after the game archives' index was read.
return kit.developerPage "Test002" {
  back = call("Test002", "backScene"),
  panel "Stage" { anchor = "stretch" },
  -- Below the game's own badges, on a band of its own.
  box "SaidBand" { anchor = "bottom", y = 24, size = { 820, 64 }, color = "#FFF6E5CC", radius = 24, raycastTarget = false,
    text "Said" { anchor = "stretch", text = "", fontSize = 28, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  script "Test002" { gameParent = node "Stage", said = node "SaidBand/Said" },
}
