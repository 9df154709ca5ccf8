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
      -- The teacher stands left of the help button, clear of it.
      panel "TvImage" { size = { 130, 140 }, x = -50, y = 40,
        panel "Mask" { anchor = "stretch", image "avatarImage" { size = { 130, 130 }, sprite = sprite "kit/art/teacher",
                                                                  preserveAspect = true, raycastTarget = false } },
      },
      text "nicknameText" { anchor = "bottom", y = 40, size = { 260, 44 }, text = "老师", fontSize = 26,
                            align = "center", color = c.ink, raycastTarget = false },
      kit.button "Button" { icon = "help", color = "sky", anchor = "topRight", x = -20, y = -20, size = { 88, 88 },
                            onClick = call("BITBranchTimelineLayer", "onHelpButtonClick") },
    },
    panel "nextNode" { y = -150, size = { 280, 104 }, active = false,
      -- The button keeps its word; the seconds left before the lesson goes on by itself stand beside it.
      kit.button "Button" { label = "往下学", icon = "skip", color = "grass", size = { 280, 104 }, fontSize = 30,
                            onClick = call("BITBranchTimelineLayer", "onPlayNextClick"),
        text "count" { anchor = "right", x = -10, size = { 60, 44 }, text = "", fontSize = 28, bold = true,
                       align = "center", color = c.ink, raycastTarget = false },
      },
    },
  },
  -- The tuner's guide video and the two buttons beside it.
  panel "tunerVideoDisplayUI" { x = -430, y = 40, size = { 360, 240 }, active = false,
    script "MediaPlayer" {},
    script "VideoDisplay" { player = node "tunerVideoDisplayUI", scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
  },
  kit.button "HelpButton" { icon = "help", color = "sky", x = -540, y = -160, active = false,
                            onClick = call("BITBranchTimelineLayer", "onHelpButtonClick") },
  panel "nextNode" { x = -380, y = -160, size = { 280, 104 }, active = false,
    kit.button "Button" { label = "往下学", icon = "skip", color = "grass", size = { 280, 104 },
                          onClick = call("BITBranchTimelineLayer", "onPlayNextClick") },
  },
  -- A narrow button, its picture above its word, in the frame's right margin: clear of the quiz card and of the
  -- tuner, which stands right of the teacher's card. It waits under a practice's result card, which offers its own
  -- way on.
  image "PassButton" { tag = "PlayOnly", x = 588, y = -190, size = { 96, 128 }, color = "#00000000",
    box "shadow" { anchor = "stretch", y = -6, color = "#3B335533", radius = 36, softness = 12, raycastTarget = false },
    box "face" { anchor = "stretch", color = c.berry, radius = 30, outline = 4, outlineColor = "#3B335522",
                 raycastTarget = false },
    image "icon" { anchor = "top", y = -10, size = { 64, 64 }, sprite = sprite "kit/art/icon_forward", preserveAspect = true, raycastTarget = false },
    text "label" { anchor = "bottom", y = 10, size = { 90, 40 }, text = "跳过", fontSize = 28, bold = true,
                   align = "center", color = c.ink, raycastTarget = false },
    script "Button" { transition = 2, onClick = call("BITBranchTimelineLayer", "onPass") },
  },
  script "BITBranchTimelineLayer" {
    contentNode = node "contentNode", backgroundNode = node "background", backgroundNode1 = node "BG1",
    leftNode = node "leftNode", helpNode = node "leftNode/helpNode", nextNode = node "leftNode/nextNode",
    passButtonObj = node "PassButton", nextButtonText = node "leftNode/nextNode/Button/count",
    backgroundNode2 = node "BG1/BG2", rightHelpBtnObj = node "HelpButton", rightNextBtnObj = node "nextNode",
    rightNextButtonText = node "nextNode/Button/label", tunerVideoDisplayUI = node "tunerVideoDisplayUI",
    avatarImage = node "leftNode/helpNode/TvImage/Mask/avatarImage",
    nicknameText = node "leftNode/helpNode/nicknameText",
  },
}
