-- The instrument tool's restart panel, placed when a round's count-down has run out: the time is up, and the
-- button arms the next round.
return panel "PanelTools" {
  anchor = "stretch",
  panel "Panel" {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B335566" },
    kit.card "Card" { size = { 520, 300 }, color = "paper", radius = 36,
      kit.mascot "mascot" { anchor = "left", x = 90, y = 50, size = { 120, 120 } },
      text "Text" { x = 70, y = 50, size = { 320, 90 }, text = "时间到啦", fontSize = 40, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
    kit.button "Button (1)" { y = -70, size = { 260, 96 }, icon = "again", label = "再来", color = "grass" },
  },
}
