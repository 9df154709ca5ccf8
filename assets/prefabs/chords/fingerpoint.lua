-- A finger dot of a chord diagram: a disc in the finger's colour with the finger's digit on it. The diagram makes the
-- disc a little narrower than its strings' spacing, so that neighbours stand apart; the digit reads at full text size,
-- its box reaching past the disc's rim, and an ink rim keeps the ink that passes the disc's edge seen on a white card.
return circle "FingerPoint" { size = { 22, 22 }, color = "#9A2ABA", raycastTarget = false,
  text "Text" { anchor = "stretch", size = { 12, 12 }, text = "", fontSize = 24, bestFit = true, bold = true,
                align = "center", color = "#FFFFFF", raycastTarget = false,
                script "Outline" { effectColor = "#3B3355", effectDistance = { 1, -1 } } },
}
