-- The notation practice inside a lesson: the staff on a card with its running score and count-in; in a branch with a
-- teacher's video the staff stands higher and the teacher plays in the band beneath it.
local s = "MusicalNotationBIT"
return panel "MusicalNotationBIT" {
  anchor = "stretch",
  -- A branch is a page of its own; on the lesson's timeline the lesson's video shows round the staff instead.
  panel "backdrop" { anchor = "stretch", active = false,
    kit.backdrop "meadow",
    -- Out of the branch, back to the lesson, which holds a locked branch until it is passed. Under the result card
    -- it waits: the card has its own ways on.
    kit.button "BackButton" { tag = "PlayOnly", picture = "kit/art/icon_back", color = "white", anchor = "topLeft",
                              x = 70, y = -14, size = { 96, 88 }, onClick = call(s, "Back") },
  },
  panel "band" { anchor = "stretch",
  -- Placed and sized by the resource under the staff, whatever height the staff leaves it.
  panel "video" { anchor = "bottom", pivot = { 0.5, 0 }, size = { 693, 390 }, active = false,
    box "frame" { anchor = "stretch", size = { 16, 16 }, color = "#3B3355", radius = 18, raycastTarget = false },
    panel "picture" { anchor = "stretch",
      script "MediaPlayer" {},
      script "VideoDisplay" { player = node "band/video/picture", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
      script "BITVideoPlayer" { _mediaPlayer = node "band/video/picture", _displayUGUI = node "band/video/picture" },
    },
  },
  },
  panel "staff" { anchor = "stretch",
    kit.card "sheet" { anchor = "bottom", pivot = { 0.5, 0 }, y = 8, size = { 1300, 320 }, color = "paper",
      -- The lesson's own picture behind the staff, when it gives one.
      image "Bg" { anchor = "stretch", size = { -16, -16 }, preserveAspect = true, active = false, raycastTarget = false },
      -- The clef, key and time stay at the staff's left while the score scrolls past them.
      panel "score" { anchor = "center", size = { 1268, 296 },
                      script "MusicalNotationGameLayer" { signaturesStay = true } },
      panel "scoreBox" { anchor = "topRight", x = -24, y = -12, size = { 200, 70 },
        image "star" { anchor = "left", size = { 64, 64 }, sprite = sprite "kit/art/icon_star", preserveAspect = true, raycastTarget = false },
        kit.label "scoreText" { anchor = "right", size = { 130, 64 }, text = "0", fontSize = 44, bold = true },
      },
      -- Over the note heads, which sort above the staff's lines.
      panel "countdown" { anchor = "center", size = { 220, 220 }, active = false,
        script "Canvas" { overrideSorting = true, sortingOrder = 2 },
        image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                       raycastTarget = false },
        text "number" { anchor = "stretch", text = "4", fontSize = 120, bold = true, align = "center",
                        color = "#3B3355", raycastTarget = false },
      },
    },
    script "MusicalNotationGamePractice" { mnLayer = node "staff/sheet/score", needInitMidiPlayer = true },
    script "MusicalNotationLayer" { practice = node "staff", isAlone = false, headNum = 1, bgImage = node "staff/sheet/Bg" },
  },
  script "MusicalNotationBIT" {
    mnLayer = node "staff", countdownContentNode = node "staff/sheet/countdown",
    countdownText = node "staff/sheet/countdown/number", scoreNode = node "staff/sheet/scoreBox",
    scoreText = node "staff/sheet/scoreBox/scoreText", _videoPlayer = node "band/video/picture",
    _videoPlayerNode = node "band/video", backgroundNode = node "backdrop", sheetNode = node "staff/sheet",
  },
}
