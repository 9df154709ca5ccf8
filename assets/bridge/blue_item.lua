-- A row of the Bluetooth panel: the ukulele's name on a button, a spinning ring while it connects, a tick once it is.
return panel "BlueItem" {
  size = { 600, 96 },
  button "Image" {
    anchor = "stretch",
    sprite = sprite "bridge/art/btn_line_w",
    text "Name" { x = -30, size = { 440, 60 }, text = "", fontSize = 30, bold = true, align = "left", color = "#FFB654",
                  raycastTarget = false },
    image "ing" { x = 250, size = { 56, 56 }, sprite = sprite "bridge/art/connecting", raycastTarget = false,
                  active = false },
    image "succeed" { x = 250, size = { 56, 56 }, sprite = sprite "bridge/art/connected", raycastTarget = false,
                      active = false },
  },
  script "BlueGuitarItem" {
    sp_white = sprite "bridge/art/btn_w",
    sp1_line = sprite "bridge/art/btn_line_w",
  },
}
