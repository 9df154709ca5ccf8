-- A finger dot of a chord diagram: a disc in the finger's colour with the finger's digit on it. The disc is as wide
-- as a six-string grid's string spacing; the digit's box reaches a little past its rim, so the digit reads at full
-- text size while its ink stays inside the disc.
return circle "FingerPoint" { size = { 22, 22 }, color = "#9A2ABA", raycastTarget = false,
  text "Text" { anchor = "stretch", size = { 8, 8 }, text = "", fontSize = 24, bestFit = true, bold = true,
                align = "center", color = "#FFFFFF", raycastTarget = false },
}
