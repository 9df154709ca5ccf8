-- The skeleton test: the little runner drawn on the page (left) and standing in a small world (right); the button
-- under them switches both between standing and running.
return kit.developerPage "SkeletonTest" {
  area = { anchor = "topLeft", pivot = { 0, 1 }, x = 200, y = -20, size = { 900, 150 } },
  back = call("SkeletonTestPage", "backScene"),
  kit.card "PictureCard" { anchor = "left", pivot = { 0, 0.5 }, x = 200, y = -10, size = { 440, 420 }, color = "#DDF1FB",
    kit.runnerPicture "Runner" { anchor = "bottom", pivot = { 0.5, 0 }, y = 24, size = { 400, 380 }, pixelsPerUnit = 165 },
  },
  kit.card "WorldCard" { anchor = "right", pivot = { 1, 0.5 }, x = -40, y = -10, size = { 560, 420 }, color = "paper",
    rawImage "WorldView" { anchor = "stretch", size = { -24, -24 }, color = "#FFFFFF", script "WorldView" {} },
  },
  kit.button "Switch" { anchor = "bottom", y = 58, icon = "again", label = "换动作", color = "grass" },
  script "test_skeleton" { button = node "Switch", skeletonGraphic = node "PictureCard/Runner" },
  script "SkeletonTestPage" { guiRoot = node "Gui" },
}
