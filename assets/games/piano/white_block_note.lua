-- A tile: "MoveBG" is a hold tile's bar (with its "Star"), "Text" the points a full hold gives, "UpSlider" the
-- arrow of a hold tile.
return image "WhiteBlockNoteItem" { anchor = "bottom", size = { 117, 110 }, sprite = sprite "games/piano/art/tile",
  image "MoveBG" { anchor = "bottom", size = { 117, 0 }, color = "#7BD389CC", raycastTarget = false,
    image "Star" { anchor = "bottom", size = { 48, 48 }, sprite = sprite "game_kit/art/star_on", raycastTarget = false },
  },
  text "Text" { anchor = "bottom", size = { 117, 48 }, text = "+40", fontSize = 34, bold = true, align = "center",
                color = "#FFC845", raycastTarget = false },
  image "UpSlider" { anchor = "top", y = -14, size = { 56, 56 }, sprite = sprite "games/piano/art/hold_arrow",
                     raycastTarget = false },
}
