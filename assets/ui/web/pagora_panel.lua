-- A web page over the screen: a dimmed background that closes it when touched, the masked area the page fills, and a
-- close button in the page's top right corner, drawn over the page, so that the way back can be seen. It stands in
-- the row of the page's title, above the page's first lines, not beside them.
return image "PagoraPanel" {
  anchor = "stretch", color = "#3B335599",
  image "mask" { size = { 710, 660 }, color = "#FFF6E5",
    script "RectMask2D" {},
    panel "rect" { anchor = "stretch" },
    -- The page is drawn over the screen's own canvases; the button goes over the page.
    kit.button "CloseButton" { icon = "close", color = "coral", anchor = "topRight", x = -6, y = -4, size = { 88, 88 },
                               onClick = call("PagoraPanel", "Close"),
                               script "Canvas" { overrideSorting = true, sortingOrder = 901 } },
  },
  script "PagoraPanel" {},
}
