-- The count-down before a run: 3, 2, 1 on a drum head.
return image "ShowTimeBG" { anchor = "bottomLeft", size = { 240, 240 }, sprite = sprite "zqgame/sprites/countdown_drum",
                            raycastTarget = false,
  text "ShowTime" { anchor = "stretch", text = "3", fontSize = 130, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
}
