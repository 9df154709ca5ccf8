-- The tuner test: the guitar and ukulele tuner under a row of buttons that start and stop it, test a typed
-- frequency and switch the instrument.
return canvas "TunerTest" {
  kit.backdrop "room",
  box "Sheet" { anchor = "stretch", size = { -190, -20 }, x = 85, color = "#FFF6E5E6", radius = 28,
                raycastTarget = false },
  panel "Layer" { x = 60, y = -160, size = { 600, 340 },
    panel "Tuner" { anchor = "stretch" },
    panel "ImageText" { panel "name3" {} },
    script "TunerLayer" { guiRoot = node "Gui" },
  },
  panel "Gui" { anchor = "top", y = -22, size = { 1114, 100 }, x = 90 },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("TunerLayer", "backScene") },
}
