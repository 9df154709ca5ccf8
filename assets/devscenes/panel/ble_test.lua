-- The developer panel: the ukulele's lights, the test switches, the test server and every developer scene, as an
-- immediate-mode page right of the back button.
return kit.developerPage "BLETest" {
  back = call("BLETest", "OnBackButtonClick"),
  script "BLETest" { guiRoot = node "Gui" },
}
