-- The tuner test: the guitar and ukulele tuner under a row of buttons that start and stop it, test a typed
-- frequency and switch the instrument.
return kit.developerPage "TunerTest" {
  area = { anchor = "top", y = -22, size = { 1114, 100 }, x = 90 },
  back = call("TunerLayer", "backScene"),
  panel "Layer" { x = 60, y = -160, size = { 600, 340 },
    panel "Tuner" { anchor = "stretch" },
    panel "ImageText" { panel "name3" {} },
    script "TunerLayer" { guiRoot = node "Gui" },
  },
}
