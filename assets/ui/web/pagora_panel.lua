-- A web page over the screen: a dimmed background that closes it when touched, and the masked area the page fills.
return image "PagoraPanel" {
  anchor = "stretch", color = "#3B335599",
  image "mask" { size = { 710, 660 }, color = "#FFF6E5",
    script "RectMask2D" {},
    panel "rect" { anchor = "stretch" },
  },
  script "PagoraPanel" {},
}
