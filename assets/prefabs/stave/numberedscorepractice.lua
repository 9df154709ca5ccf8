-- Numbered-notation practice over a lesson: the line of degrees, a count-down and the running score; with a teacher's
-- video, the video above the line. The line and the score belong to the play: they wait under the result card.
return panel "NumberedScorePractice" {
  size = { 1334, 300 },
  panel "video" { anchor = "bottom", pivot = { 0.5, 0 }, y = 300, size = { 800, 450 }, active = false,
    script "MediaPlayer" {},
    script "VideoDisplay" { player = node "video", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
    script "BITVideoPlayer" { _mediaPlayer = node "video", _displayUGUI = node "video" },
  },
  image "paper" { anchor = "bottom", size = { 1334, 300 }, color = "#FFF6E5", raycastTarget = false },
  panel "layer" { tag = "PlayOnly", anchor = "bottom", pivot = { 0.5, 0 }, size = { 1334, 300 },
                  script "NumberedScoreLayer" {} },
  panel "countdown" {
    anchor = "center", size = { 220, 220 },
    image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                   raycastTarget = false },
    text "number" { anchor = "stretch", text = "4", fontSize = 120, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
  },
  -- The running score on its sun-coloured pill with the star, as the games show theirs.
  box "scoreBg" { tag = "PlayOnly", anchor = "bottomRight", x = -110, y = 200, size = { 220, 80 }, color = "#FFC845",
                  radius = 28, raycastTarget = false,
    image "star" { anchor = "left", x = 10, size = { 56, 56 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "score" { anchor = "right", x = -12, size = { 140, 60 }, text = "0", fontSize = 40, bold = true,
                   align = "center", color = "#3B3355", raycastTarget = false },
  },
  script "NumberedScorePractice" { numberedScoreLayer = node "layer", countdownContentNode = node "countdown",
                                   countdownText = node "countdown/number", scoreText = node "scoreBg/score",
                                   _videoPlayer = node "video", _videoPlayerNode = node "video" },
}
