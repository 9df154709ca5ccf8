-- The live-classroom and script test page: typed lesson, user and channel, the rooms, the test server and the
-- self-checks, as an immediate-mode page right of the back button.
return kit.developerPage "testg" {
  back = call("testg", "backScene"),
  script "testg" { guiRoot = node "Gui" },
}
