-- The sing fruit game: the score scrolls under the cursor while its accompaniment plays and the child sings along.
-- Notes can wear fruits by their value; the volume column on the cursor shows how loud the child sings, with a chick
-- on it. A note sung right pulses and flies up, one sung wrong turns grey. After a filmed play the take is previewed.
local art = "grhythm_singfruitgame/art/"
local fruitArt = "grhythm_rhythmfruitgame/art/"

return image "SingFruitGameLayer" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 }, color = "#00000000",
  -- Drawn for landscape: an edition held upright turns while the game is open, in any host.
  script "LandscapeWhileOpen" {},
  panel "Bg" { anchor = "stretch",
    -- The backdrop keeps its shape: beside the teacher's video, where its room is a low strip, it is cut at its top
    -- and bottom rather than squashed.
    image "bg" { anchor = "center", size = { 1334, 750 }, sprite = sprite(art .. "garden_stage"), raycastTarget = false,
                 script "AspectRatioFitter" { aspectMode = 4, aspectRatio = 1334 / 750 } },
    -- The score; the cursor with its volume column and chick stands where the notes are sung.
    -- Its top edge is the screen's (the game sets the top offset); the score and the cursor stand a little lower.
    -- It starts right of the corner's back button, so that the clef and metre the song starts with stand clear of it.
    panel "mnPractice" { anchor = "top", x = 100, y = -210, size = { 1134, 420 },
      panel "mnLayer" { anchor = "stretch", y = -30, script "MusicalNotationGameLayer" {} },
      panel "Cursor" { anchor = "left", x = 390, y = -30, size = { 80, 540 },
        -- The column and the chick stand left of the line the notes are sung at, so that the note being sung, and
        -- those coming, show beside them.
        panel "Column" { anchor = "center", x = -95, y = -10, size = { 56, 440 },
          image "bg" { anchor = "stretch", sprite = sprite(art .. "column_bg"), raycastTarget = false },
          image "Image" { anchor = "stretch", size = { -16, -16 }, sprite = sprite(art .. "column"), color = "#7BD389",
                          filled = "vertical", fillAmount = 0, raycastTarget = false },
          panel "MicrophoneBG" { anchor = "bottom", y = -50, size = { 72, 72 },
            box "ring" { anchor = "stretch", color = "#FFF6E5", radius = 36, outline = 4, outlineColor = "#3B3355" },
            image "Image" { anchor = "stretch", size = { -16, -16 }, sprite = sprite "kit/art/icon_microphone",
                            preserveAspect = true, filled = "vertical", fillAmount = 1, raycastTarget = false },
          },
        },
        image "Chick" { anchor = "center", x = -95, y = -50, size = { 110, 110 }, sprite = sprite(art .. "chick"),
                        preserveAspect = true, raycastTarget = false, active = false,
          image "Effect" { size = { 150, 150 }, sprite = sprite(fruitArt .. "flash"), raycastTarget = false,
                           active = false },
        },
      },
      script "MusicalNotationGamePractice" { mnLayer = node "Bg/mnPractice/mnLayer" },
    },
    -- The points of the notes sung right, right of the line they are sung at, clear of the clef and the column.
    box "ScorePanel" { tag = "PlayOnly", anchor = "top", x = 70, y = -66, size = { 190, 86 }, color = "#FFC845", radius = 28,
                       raycastTarget = false,
      image "star" { anchor = "left", x = 10, size = { 56, 56 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      text "Text" { anchor = "right", x = -14, size = { 100, 60 }, text = "0", fontSize = 44, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
    },
    box "TimerBG" { anchor = "top", x = 260, y = -66, size = { 150, 80 }, color = "#FFF6E5", radius = 24,
                    raycastTarget = false, active = false,
      text "TimerText" { anchor = "stretch", text = "", fontSize = 36, align = "center", color = "#3B3355",
                         raycastTarget = false },
    },
    image "Record" { anchor = "topRight", x = -200, y = -66, size = { 88, 88 }, sprite = sprite "kit/art/icon_record",
                     preserveAspect = true, raycastTarget = false, active = false },
    kit.button "RecordSwitchBtn" { anchor = "bottomRight", x = -170, y = 70, icon = "camera", color = "sun",
                                   active = false },
    -- The teacher sings instead of the child, and back.
    kit.button "TeacherSingButton" { anchor = "bottomRight", x = -50, y = 70, icon = "headphones", color = "berry",
                                     active = false },
    panel "topTip" { anchor = "top", y = -140, size = { 400, 90 }, active = false,
      panel "teacherTip" { anchor = "left", size = { 90, 90 },
        image "Image" { anchor = "stretch", sprite = sprite "kit/art/icon_person", raycastTarget = false } },
      panel "studentTip" { anchor = "right", size = { 90, 90 },
        image "Image" { anchor = "stretch", sprite = sprite "kit/art/icon_person", raycastTarget = false } },
    },
    -- The demonstration of the song, and the teacher singing it, when the material has them.
    panel "DemoVideo" { anchor = "bottomRight", x = -20, y = 20, size = { 320, 180 }, active = false,
      panel "screen" { anchor = "stretch",
        script "MediaPlayer" {},
        script "VideoDisplay" { player = node "Bg/DemoVideo/screen", scaleMode = ScaleMode.ScaleToFit },
      },
    },
    -- The camera's picture of the child while the play is filmed: in the bottom corner behind the cursor, where
    -- only notes already sung pass, clear of the way back and of the clef and metre the song starts with.
    panel "CameraPanel" { anchor = "bottomLeft", x = 20, y = 20, size = { 220, 160 }, active = false,
      box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
      rawImage "RawImage" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false,
        image "dot" { anchor = "topRight", x = -14, y = -14, size = { 24, 24 }, sprite = sprite "kit/art/icon_record",
                      color = "#FF4848", raycastTarget = false },
      },
    },
  },
  -- The teacher singing, across the bottom of the screen under the stave, which then leaves it the room (the game
  -- sets the fitter's ratio to the screen's width over that room).
  panel "TeacherVideo" { anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 0 }, size = { 0, 348 },
                         active = false,
    box "frame" { anchor = "stretch", color = "#3B3355" },
    panel "screen" { anchor = "stretch", size = { -16, -16 },
      script "MediaPlayer" {},
      script "VideoDisplay" { player = node "TeacherVideo/screen", scaleMode = ScaleMode.ScaleToFit },
    },
    script "AspectRatioFitter" { aspectMode = 1, aspectRatio = 1334 / 348 },
  },
  -- Between the two plays of a second try: the chick listens to what the teacher says.
  image "Mask" { anchor = "stretch", color = "#3B3355AA", active = false,
    image "chick" { size = { 320, 300 }, sprite = sprite(art .. "chick_listen"), preserveAspect = true,
                    raycastTarget = false },
  },
  -- After a filmed play: the take's preview, whose own buttons save, hand in, share or sing again.
  image "Result" { anchor = "stretch", color = "#3B335566", active = false,
    image "PlateImg" { anchor = "stretch", color = "#00000000", raycastTarget = false },
    panel "VideoPreview" { anchor = "stretch", active = false },
    panel "btns" { anchor = "bottom", y = 25, size = { 800, 110 }, active = false,
      kit.button "next" { x = -300, icon = "next", color = "grass" },
      kit.button "save" { x = -180, icon = "save", color = "sky" },
      kit.button "continue" { x = -60, icon = "check", color = "grass" },
      kit.button "submit" { x = 60, icon = "check", color = "grass" },
      kit.button "share" { x = 180, icon = "share", color = "sun" },
      kit.button "replay" { x = 300, icon = "again", color = "sky" },
    },
    panel "PlayPreviewVideo" { anchor = "stretch" },
  },
  script "SingFruitGameLayer" {
    mnPractice = node "Bg/mnPractice", rawImage = node "Bg/CameraPanel/RawImage", bgMaskObj = node "Mask",
    bitVideoPlayer = node "TeacherVideo/screen", bitVideoPlayerObj = node "TeacherVideo",
    aspectRatioFitter = node "TeacherVideo",
    onSprite = sprite "kit/art/icon_camera", offSprite = sprite "kit/art/icon_close",
    onSingSprite = sprite "kit/art/icon_headphones", offSingSprite = sprite "kit/art/icon_microphone",
    cursorSprite = sprite(art .. "column"),
    studentSectionBgTipImg = sprite(art .. "strip_child"), teacherSectionBgTipImg = sprite(art .. "strip_teacher"),
    rollCallSpriteArr = { sprite "kit/art/icon_note", sprite "kit/art/icon_note", sprite "kit/art/icon_note",
                          sprite "kit/art/icon_note", sprite "kit/art/icon_note", sprite "kit/art/icon_note",
                          sprite "kit/art/icon_note" },
  },
}
