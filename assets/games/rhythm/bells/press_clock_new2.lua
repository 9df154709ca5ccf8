-- Press the bell: the score scrolls under the cursor and the child presses the bell of each note as it arrives, or
-- plays or sings it. The result shows the older "Result" view or, with the new panel, the result card.
return kit.bellBoard "GWait_RhythmPressClockNew2" {
  image "bgMask" { anchor = "stretch", color = "#3B335566", active = false },
  -- The light that rings a note played right.
  image "effectImg" { size = { 90, 90 }, sprite = sprite "games/rhythm/bells/art/note_glow", raycastTarget = false,
                      active = false },
  -- The preview of the video filmed during the play.
  image "VideoPlayBackPanel" { anchor = "stretch", color = "#3B3355CC", raycastTarget = false, active = false,
    panel "PlayPreviewVideo" { anchor = "stretch" },
  },
  -- While the screen is recorded, the camera's small picture of the child, filmed with the rest of the screen: below
  -- the way back, over the part of the score that has been played. It can be dragged aside.
  panel "ReplayPanel" { anchor = "topLeft", x = 20, y = -170, size = { 319, 233 }, active = false,
    script "Canvas" { overrideSorting = true, sortingOrder = 100 },
    box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
    rawImage "RawImage" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
    script "UIDrag" {},
  },
  -- The camera's picture of the child while the play is filmed, with the child's name under it: below the way back,
  -- over the part of the score that has been played.
  -- Its layer lies over the notes, which draw on sorted layers of their own.
  panel "videoPanel" { anchor = "topLeft", x = 20, y = -170, size = { 319, 233 }, active = false,
    script "Canvas" { overrideSorting = true, sortingOrder = 100 },
    script "UIDrag" {},
    box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
    rawImage "videoRawImg" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
    panel "title" { anchor = "bottom", y = 4, size = { 300, 44 },
      text "Text" { anchor = "stretch", text = "", fontSize = 26, align = "center", color = "#FFFFFF",
                    raycastTarget = false },
    },
  },
  -- The video switch: the small picture shown or hidden, filming on or off.
  image "videoBtn" { anchor = "topRight", x = -150, y = -60, size = { 88, 88 }, sprite = sprite "games/rhythm/bells/art/video_on",
                     active = false },
  image "Result" { anchor = "stretch", color = "#3B3355AA", active = false,
    kit.card "Card" { size = { 760, 460 } },
    image "Image" { y = 60, size = { 240, 240 }, sprite = sprite "kit/art/mascot_cheer", preserveAspect = true,
                    raycastTarget = false,
      image "videoTipText" { y = -140, size = { 400, 40 }, raycastTarget = false, active = false, sprite = sprite "kit/art/icon_film", preserveAspect = true },
    },
    panel "btns" { y = -150, size = { 700, 110 },
      kit.button "again" { x = -240, icon = "again", color = "sky" },
      kit.button "save" { x = -80, icon = "save", color = "sun", active = false },
      kit.button "share" { x = 80, icon = "share", color = "berry", active = false },
      kit.button "continue" { x = 240, icon = "next", color = "grass" },
    },
  },
  script "RhythmPressClockNew2" {
    clockSprObj = node "Pieces/RhythmPressClockSpr", clockMissSprObj = node "Pieces/RhythmPressClockMissSpr",
    clockParObj = node "Pieces/RhythmClockNodePar", clockObj = node "Pieces/RhythmClockNode",
    clockLineObj = node "Pieces/RhythmClockNodeLine", rightParObj = node "Pieces/LightCirclePre",
    scoreParticalObj = node "Pieces/RhythmMusicalNotes", cursorSprite = sprite "games/rhythm/bells/art/cursor",
    bgMaskObj = node "bgMask", effectImgRectTrans = node "effectImg", noteBg = node "mnPractice/cursorLine/NoteBg", videoBtnObj = node "videoBtn",
    previewPanel = node "ReplayPanel", videoPanel = node "videoPanel", videoRawImg = node "videoPanel/videoRawImg",
    videoUserText = node "videoPanel/title/Text", overMusicScoreTop = 450,
    videoSwitchSprArr = { sprite "games/rhythm/bells/art/video_on", sprite "games/rhythm/bells/art/video_off" },
  },
}
