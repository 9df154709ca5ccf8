-- The practice overlay: a soft frame over the paused video, the practice in its middle, a help card with the
-- teacher and a next button on the left (for the tuners), and the pass button that lets a grown-up skip on.
local c = kit.colors

return panel "BranchTimelineLayer" {
  anchor = "stretch",
  image "background" { anchor = "stretch", color = "#3B3355CC", active = false },
  box "BG1" { anchor = "stretch", size = { -60, -60 }, color = "#FFF6E5F2", radius = 40, raycastTarget = false,
    panel "BG2" { anchor = "stretch" },
  },
  panel "contentNode" { anchor = "stretch" },
  panel "leftNode" { x = -480, size = { 300, 420 }, active = false,
    box "helpNode" { size = { 280, 260 }, y = 60, color = c.white, radius = 30,
      kit.mascot "TvImage" { size = { 140, 150 }, y = 40 },
      text "nicknameText" { anchor = "bottom", y = 40, size = { 260, 44 }, text = "老师", fontSize = 26,
                            align = "center", color = c.ink, raycastTarget = false },
      kit.button "Button" { icon = "❓", color = "sky", anchor = "topRight", x = -20, y = -20, size = { 88, 88 },
                            onClick = call("BITBranchTimelineLayer", "onHelpButtonClick") },
    },
    panel "nextNode" { y = -150, size = { 280, 104 }, active = false,
      kit.button "Button" { label = "往下学", icon = "⏭", color = "grass", size = { 280, 104 },
                            onClick = call("BITBranchTimelineLayer", "onPlayNextClick") },
    },
  },
  kit.button "PassButton" { label = "跳过", icon = "⏩", color = "berry", x = 500, y = 300,
                            onClick = call("BITBranchTimelineLayer", "onPass") },
  script "BITBranchTimelineLayer" {
    contentNode = node "contentNode", backgroundNode = node "background", backgroundNode1 = node "BG1",
    leftNode = node "leftNode", helpNode = node "leftNode/helpNode", nextNode = node "leftNode/nextNode",
    passButtonObj = node "PassButton", nextButtonText = node "leftNode/nextNode/Button/label",
  },
}
