-- A web page over the screen: a dimmed background that closes it when touched, the masked area the page fills, and a
-- close button beside its top right corner, so that the way back can be seen.
return image "PagoraPanel" {
  anchor = "stretch", color = "#3B335599",
  image "mask" { size = { 710, 660 }, color = "#FFF6E5",
    script "RectMask2D" {},
    panel "rect" { anchor = "stretch" },
  },
  kit.button "CloseButton" { icon = "close", color = "coral", anchor = "topRight", x = -196, y = -128, size = { 96, 96 },
                             onClick = call("PagoraPanel", "Close") },
  script "PagoraPanel" {},
}
