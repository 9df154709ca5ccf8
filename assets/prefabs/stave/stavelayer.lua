-- The tablature band: a paper strip with the string lines, the score scrolling under a coral cursor, a ball that
-- hops from note to note and the count-in. The band makes its rows and pools itself; the art is here.
return panel "staveLayer" {
  size = { 1334, 300 },
  image "background" { anchor = "center", size = { 1334, 300 }, color = "#FFF6E5", raycastTarget = false },
  panel "scrollViewNode" {
    anchor = "center", size = { 1334, 300 },
    panel "cursorContentNode" {
      image "cursorNode" { sprite = sprite "notation/art/tab_cursor", size = { 10, 200 }, raycastTarget = false },
      image "ballNode" { sprite = sprite "notation/art/tab_ball", size = { 48, 48 }, preserveAspect = true,
                         raycastTarget = false },
    },
  },
  panel "controlContentNode" { anchor = "center", size = { 1334, 300 } },
  -- The count-in, on the kit's disc; the band stands it over the empty staff left of the cursor.
  panel "countdownContentNode" { active = false,
    image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                   raycastTarget = false },
    text "countdownTextNode" { text = "", fontSize = 120, bold = true, align = "center", color = "#3B3355",
                               raycastTarget = false },
  },
  script "CCStaveLayer" {},
}
