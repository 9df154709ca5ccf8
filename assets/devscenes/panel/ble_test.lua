-- The developer panel: the ukulele's lights, the test switches, the test server and every developer scene, as an
-- immediate-mode page right of the back button.
return canvas "BLETest" {
  kit.backdrop "room",
  box "Sheet" { anchor = "stretch", size = { -190, -20 }, x = 85, color = "#FFF6E5E6", radius = 28,
                raycastTarget = false },
  panel "Gui" { anchor = "stretch", size = { -220, -44 }, x = 90 },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("BLETest", "OnBackButtonClick") },
  script "BLETest" { guiRoot = node "Gui" },
}
