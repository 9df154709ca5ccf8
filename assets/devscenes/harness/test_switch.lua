-- The new bell game's harness: the game fills the screen; its four buttons run along the bottom from the right, and
-- a typed score name is copied from the packaged files into the writable folder.
return kit.developerPage "TestSwitch" {
  -- The paper lies behind the four buttons, its corner at the window's (the kit's anchors take their corner).
  sheet = { anchor = "bottomRight", x = -8, y = 8, size = { 872, 118 } },
  area = { anchor = "stretch", size = { -220, -44 }, x = 90 },
  back = call("TestSwitch", "backScene"),
  under = { panel "Game" { anchor = "stretch" } },
  script "TestSwitch" { guiRoot = node "Gui" },
}
