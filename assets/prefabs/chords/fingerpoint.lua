-- A finger dot of a chord diagram: a disc in the finger's colour with the finger's label on it.
return circle "FingerPoint" { size = { 20, 20 }, color = "#9A2ABA", raycastTarget = false,
  text "Text" { anchor = "stretch", text = "", fontSize = 24, bestFit = true, bold = true, align = "center",
                color = "#FFFFFF", raycastTarget = false },
}
