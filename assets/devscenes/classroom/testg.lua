-- The live-classroom and script test page: typed lesson, user and channel, the rooms, the test server and the
-- self-checks, as an immediate-mode page right of the back button.
return canvas "testg" {
  kit.backdrop "room",
  box "Sheet" { anchor = "stretch", size = { -190, -20 }, x = 85, color = "#FFF6E5E6", radius = 28,
                raycastTarget = false },
  panel "Gui" { anchor = "stretch", size = { -220, -44 }, x = 90 },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("testg", "backScene") },
  script "testg" { guiRoot = node "Gui" },
}
