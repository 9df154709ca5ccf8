-- The timed chord game, upright: the chords played right so far and the time left at the top, one large chord
-- diagram in the middle that flips to the next chord when the chord is heard, and the way back.
local ink = "#3B3355"

return canvas "ChordGameScene" {
  kit.backdrop "stage",
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -24 },
  kit.title "Title" { text = "一分钟和弦", anchor = "top", y = -40, size = { 420, 80 } },
  kit.card "Counts" { anchor = "top", y = -150, size = { 680, 150 }, color = "paper",
    kit.icon "RightIcon" { icon = "guitar", anchor = "left", x = 30, size = { 96, 96 } },
    text "Progress" { anchor = "left", x = 130, size = { 170, 110 }, text = "0", fontSize = 80, bold = true,
                      align = "center", color = "#7BD389", raycastTarget = false },
    image "ClockIcon" { anchor = "right", x = -220, size = { 96, 96 }, sprite = sprite "kit/art/icon_clock",
                       preserveAspect = true, raycastTarget = false },
    text "Time" { anchor = "right", x = -30, size = { 190, 110 }, text = "60.0", fontSize = 64, bold = true,
                  align = "center", color = "#FF7A6B", raycastTarget = false },
  },
  -- The diagram is made here by the script; a tap on it is the desk's stand-in for a chord played.
  image "Content" { anchor = "center", y = -80, size = { 640, 760 }, color = "#FFFFFF00" },
  -- On a paper card of its own: the floor under it is dark.
  kit.card "HintCard" { anchor = "bottom", y = 100, size = { 420, 88 }, color = "paper", radius = 44,
    text "Hint" { size = { 400, 80 }, text = "弹出这个和弦", fontSize = 36, align = "center", color = ink,
                  raycastTarget = false,
      image "icon" { anchor = "left", size = { 50, 50 }, sprite = sprite "kit/art/icon_notes", preserveAspect = true,
                     raycastTarget = false, script "IconBesideText" {} } },
  },
  kit.card "Empty" { anchor = "center", size = { 600, 420 }, color = "paper", active = false,
    kit.mascot "Mascot" { anchor = "top", y = -20, size = { 180, 200 } },
    text "Message" { anchor = "bottom", y = 110, size = { 540, 80 }, text = "还没有和弦可以弹", fontSize = 36,
                     align = "center", color = ink, raycastTarget = false },
    text "Back" { anchor = "bottom", y = 40, size = { 540, 60 }, text = "点左上角回去", fontSize = 30,
                  align = "center", color = ink, raycastTarget = false,
    image "icon" { anchor = "left", size = { 42, 42 }, sprite = sprite "kit/art/icon_previous", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
  },
  script "ChordGameScene" { contentObj = node "Content", progressText = node "Counts/Progress",
                            timeText = node "Counts/Time", emptyObj = node "Empty", backObj = node "Back" },
}
