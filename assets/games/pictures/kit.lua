-- The moving-picture practice: the video behind (a part's video, or the demonstration's), and over it the strip of
-- picture notes that runs from right to left under the cursor, the keyboard below it (or, on a real piano, a
-- picture of the piano and the microphone over the keys), the score and the piano/keyboard switch above.
-- `kit.movePicture "Name" { under = "Name/" }` builds one below a scene's root; node names are the layer's contract: "Bg", "Bg/ScoreBg/ScoreText", "Cursor", "ContentPanel/ContentNode" with
-- "BeatContentNode" and "LyricsContentNode", "PianoSelectButton" with "Label", "SelectBg", "Piano", "KeyBoard".
local art = function(name) return "games/pictures/art/single/" .. name end
local tab = function(name) return sprite("game_kit/piano/art/" .. name) end
local ink = "#3B3355"
-- Node paths run from the template's root: the part's own node when it is the root, else below it (the scene).
local P = ""
local function at(path) return node(P .. path) end

-- The pictures in the layer's order (`MovePicturePlayGameLayer::pictureNames`): per hand, per group the faces
-- (laughing, crying, wrong) and the note values, then the white keys by note value and degree, right then wrong.
local pictures = {}
for _, hand in ipairs { "left", "right" } do
  for _, group in ipairs { "two", "three" } do
    for _, mood in ipairs { "laugh", "cry", "error" } do
      pictures[#pictures + 1] = art(hand .. "_" .. group .. "_" .. mood)
    end
    for _, value in ipairs { "minim", "crotchet" } do
      pictures[#pictures + 1] = art(hand .. "_" .. group .. "_" .. value)
      pictures[#pictures + 1] = art(hand .. "_" .. group .. "_" .. value .. "_error")
    end
  end
  for _, value in ipairs { "crotchet", "minim", "whole" } do
    for _, degree in ipairs { "do", "re", "mi", "fa", "soul", "la", "si" } do
      pictures[#pictures + 1] = art(hand .. "_" .. value .. "_" .. degree)
      pictures[#pictures + 1] = art(hand .. "_" .. value .. "_" .. degree .. "_error")
    end
  end
end

local function tabAt(x, w, h, more)
  local t = { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, anchoredPosition = { x, 36 },
              sizeDelta = { w, h }, raycastTarget = false }
  for k, v in pairs(more) do t[k] = v end
  return t
end

local function stars(name, y, size)
  local row = {}
  for i = 1, 5 do
    row[#row + 1] = image("star" .. i) { x = (i - 3) * (size + 8), size = { size, size },
                                         sprite = sprite "game_kit/art/star_off", raycastTarget = false }
  end
  return group(name) { y = y, row }
end

return {
  movePicture = part(function(name, fields)
    P = take(fields, "under", "")
    return panel(name) (rest(fields, {
      anchor = "stretch",
      panel "Video" { anchor = "stretch", active = false,
        script "MediaPlayer" {},
        script "VideoDisplay" { player = at "Video", scaleMode = ScaleMode.ScaleAndCrop, raycastTarget = false },
      },
      -- Without a part's video the camera's picture fills the screen behind the strip.
      rawImage "videoRecordDisplayBg" { anchor = "stretch", color = "#FFFFFFB0", raycastTarget = false, active = false },
      panel "MovePicturePlayGameLayer" { anchor = "stretch",
        kit.backdrop "Bg" { picture = "meadow", anchor = "stretch",
          box "ScoreBg" { anchor = "top", x = 250, y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
            -- Only the play shows it: the host hides it under its end card.
            tag = "PlayOnly",
            image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                           preserveAspect = true, raycastTarget = false },
            text "ScoreText" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                               color = ink, raycastTarget = false },
          },
        },
        -- The strip: beats stand at their place past the cursor, which is a third of the way in.
        -- The strip, its cursor, the keys, their sign and the switches are the play: they wait under the host's
        -- end card.
        -- The panel covers the layer; the layer places the strip and the cursor from its top edge. The strip itself
        -- is the mark of the play, so that a host's bars hide it only where they lie over it.
        scrollView "ContentPanel" { anchor = "stretch",
          color = "#FFFFFF00", raycastTarget = false, horizontal = false, vertical = false, movementType = 0,
          inertia = false, content = at "MovePicturePlayGameLayer/ContentPanel/ContentNode",
          onValueChanged = call("MovePicturePlayGameLayer", "onScrollviewChanged"),
          panel "ContentNode" { tag = "PlayOnly", anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 1 }, y = -230,
                                size = { 1334, 260 },
            panel "BeatContentNode" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 0, 0 } },
            panel "LyricsContentNode" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0, 0 }, size = { 0, 0 } },
          },
        },
        image "Cursor" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.8 }, x = 444, y = -268,
                         tag = "PlayOnly", size = { 64, 280 }, sprite = sprite "games/pictures/art/move/cursor",
                         raycastTarget = false },
        kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 4, size = { 1100, 247 } },
        image "Mask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 }, color = "#FFF6E5F2",
          image "piano" { size = { 360, 220 }, sprite = sprite "games/piano/art/mic_piano", raycastTarget = false },
        },
        button "PianoSelectButton" { anchor = "top", x = -300, y = -30, size = { 279, 88 }, color = "#00000000",
          tag = "PlayOnly", onClick = call("MovePicturePlayGameLayer", "SelectPianoCallBack", false),
          box "track" { anchor = "stretch", color = "#FFFFFF", radius = 40, outline = 4, outlineColor = "#9B7EDE",
                        raycastTarget = false },
          image "SelectBg" (tabAt(70.5, 136, 76, { sprite = tab "select_mark" })),
          image "Piano" (tabAt(70.5, 120, 72, { sprite = tab "piano_on" })),
          image "KeyBoard" (tabAt(208.5, 120, 72, { sprite = tab "keyboard_off" })),
          box "LabelBg" { anchor = "bottom", y = -34, size = { 120, 34 }, color = "#FFF6E5", radius = 17,
                          raycastTarget = false },
          text "Label" { anchor = "bottom", y = -34, size = { 279, 32 }, text = "有钢琴", fontSize = 24, align = "center",
                         color = ink, raycastTarget = false },
        },
        -- The hear-back page: the strip lies here to be dragged by hand, each picture as it was played.
        scrollView "PlayBackHearPanel" { anchor = "stretch", color = "#FFF6E5E0", active = false, horizontal = true,
                                         vertical = false, inertia = true,
          kit.button "Back" { anchor = "topRight", x = -90, y = -200, size = { 104, 96 }, icon = "close" },
        },
        kit.card "ResultPanel" { size = { 760, 560 }, active = false,
          stars("Stars", 180, 72),
          stars("RhythmStars", 90, 44),
          stars("PitchStars", 30, 44),
          stars("CompleteStars", -30, 44),
          text "Score" { y = -100, size = { 300, 72 }, text = "0", fontSize = 56, bold = true, align = "center",
                         color = ink, raycastTarget = false },
          kit.button "Replay" { x = -270, y = -210, size = { 150, 96 }, icon = "again" },
          kit.button "Hear" { x = -90, y = -210, size = { 150, 96 }, icon = "speaker" },
          kit.button "Look" { x = 90, y = -210, size = { 150, 96 }, icon = "eye" },
          kit.button "Next" { x = 270, y = -210, size = { 150, 96 }, icon = "next" },
          script "MovePictureResultPanel" {
            replay = at "MovePicturePlayGameLayer/ResultPanel/Replay",
            hear = at "MovePicturePlayGameLayer/ResultPanel/Hear",
            playBackHear = at "MovePicturePlayGameLayer/ResultPanel/Look",
            next = at "MovePicturePlayGameLayer/ResultPanel/Next",
            back = at "MovePicturePlayGameLayer/PlayBackHearPanel/Back",
            playBackHearPanel = at "MovePicturePlayGameLayer/PlayBackHearPanel",
            starContentTran = at "MovePicturePlayGameLayer/ResultPanel/Stars",
            rhythnmStarTran = at "MovePicturePlayGameLayer/ResultPanel/RhythmStars",
            pitchStarTran = at "MovePicturePlayGameLayer/ResultPanel/PitchStars",
            completeneStarTran = at "MovePicturePlayGameLayer/ResultPanel/CompleteStars",
            brightStar = sprite "game_kit/art/star_on", darkStar = sprite "game_kit/art/star_off",
            scoreText = at "MovePicturePlayGameLayer/ResultPanel/Score",
          },
        },
        script "MovePicturePlayGameLayer" {
          keyboardObj = at "MovePicturePlayGameLayer/Keyboard", maskObj = at "MovePicturePlayGameLayer/Mask",
          resultPanelObj = at "MovePicturePlayGameLayer/ResultPanel",
          playBackHearPanelObj = at "MovePicturePlayGameLayer/PlayBackHearPanel",
          selectbgRect = at "MovePicturePlayGameLayer/PianoSelectButton/SelectBg",
          pianoImg = at "MovePicturePlayGameLayer/PianoSelectButton/Piano",
          keyboardImg = at "MovePicturePlayGameLayer/PianoSelectButton/KeyBoard",
          selectPianoSprite = tab "piano_on", notSelectPianoSprite = tab "piano_off",
          selectKeyboardSprite = tab "keyboard_on", notSelectKeyboardSprite = tab "keyboard_off",
          videoBgSprite = sprite "games/pictures/art/move/video_band",
          fullScreenSprite = sprite "kit/art/backdrop_meadow",
          picturePaths = pictures,
        },
      },
      -- The camera's small picture, between the piano switch and the score, and the button that switches it.
      panel "videoRecordDispalyNode" { anchor = "topLeft", pivot = { 0, 1 }, x = 530, y = -20, size = { 240, 135 },
                                       tag = "PlayOnly", active = false,
        box "frame" { anchor = "stretch", size = { 12, 12 }, color = ink, radius = 16, raycastTarget = false },
        rawImage "camera" { anchor = "stretch", color = "#FFFFFF", raycastTarget = false },
        circle "Dot" { anchor = "topRight", x = -14, y = -14, size = { 26, 26 }, color = "#FF7A6B", raycastTarget = false },
      },
      kit.button "CaptureButton" { tag = "PlayOnly", anchor = "bottomRight", x = -8, y = 16, size = { 104, 104 },
                                   picture = "kit/art/icon_camera", color = "berry" },
      script "MovePicturePlayGamePractice" {
        captureButton = at "CaptureButton",
        videoRecordDot = at "videoRecordDispalyNode/Dot",
        videoRecordDispalyNode = at "videoRecordDispalyNode",
        videoRecordDisplayBg = at "videoRecordDisplayBg",
        videoRecordDispalyImage = at "videoRecordDispalyNode/camera",
        videoRecordDisplayBgImage = at "videoRecordDisplayBg",
        MovePicturePlayGameObject = at "MovePicturePlayGameLayer",
        movePicturePlayGameLayer = at "MovePicturePlayGameLayer",
        scoreNode = at "MovePicturePlayGameLayer/Bg/ScoreBg",
        scoreText = at "MovePicturePlayGameLayer/Bg/ScoreBg/ScoreText",
        _videoPlayerNode = at "Video",
      },
    }))
  end),
}
