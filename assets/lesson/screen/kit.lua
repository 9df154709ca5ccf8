-- The lesson screens' shared page: the video fills the screen and the views of the timeline lie over it. A tap on
-- the video shows the bars: back, the title and the practice buttons at the top; play/pause, the progress with a dot
-- for every picture and practice, and the time at the bottom. The practice overlay covers it all while a practice
-- runs, the panel between practices chains them, and the end cards close the lesson. `mediaBlock` adds what a
-- lesson of several videos needs: back and forward buttons beside play, and the button of a picture's voice.
local c = kit.colors
local parts = {}


-- A dot on the progress: plain for a picture or a tip, numbered and coloured for a practice.
local dots = {
  circle "DotNode" { active = false, size = { 18, 18 }, color = c.white, anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 },
                     pivot = { 0.5, 0.5 }, x = 0, y = 0 },
  -- A practice's dot takes a finger's touch; its number grows above the bar.
  panel "SublineDotNode" { active = false, size = { 88, 88 }, anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 },
                          pivot = { 0.5, 0.5 }, x = 0, y = 0,
    panel "BigNode" { anchor = "bottom", y = 58, size = { 56, 56 }, scale = 0,
      circle "colorBgNode" { anchor = "stretch", color = c.sun, raycastTarget = false },
      text "eventText" { anchor = "stretch", text = "1", fontSize = 28, bold = true, align = "center", color = c.white,
                         raycastTarget = false },
    },
    circle "DotNode" { size = { 22, 22 }, color = c.sun },
  },
}


parts.lessonScreen = part(function(name, fields)
  local mediaBlock = take(fields, "mediaBlock", false)
  local stepButtons, audioButton, teacherPicture, nextStep = {}, {}, {}, {}
  if mediaBlock then
    stepButtons = {
      kit.button "rewBtn" { icon = "rewind", color = "sky", anchor = "left", x = 172, size = { 96, 88 } },
      kit.button "ffBtn" { icon = "forward", color = "sky", anchor = "left", x = 278, size = { 96, 88 } },
    }
    -- The teacher's picture beside the help button, the mascot until the real one arrives.
    teacherPicture = { panel "Mask" { anchor = "left", x = -50, size = { 80, 80 },
      circle "ring" { anchor = "stretch", color = c.white, raycastTarget = false },
      image "Avatar" { size = { 70, 70 }, sprite = sprite "kit/art/mascot", preserveAspect = true, raycastTarget = false },
    } }
    -- Shown when a video has played to its end: the lesson goes on from here, as play does.
    nextStep = { kit.button "nextStepButton" { icon = "play", label = "下一步", color = "grass", anchor = "right", x = -150,
                                             y = -80, size = { 280, 104 }, active = false,
                                             onClick = call(name, "OnPlayButtonClick") } }
    audioButton = { kit.button "AudioBtn" { icon = "speaker", label = "听一听", color = "sun", size = { 220, 104 },
                                          active = false } }
  end
  -- The progress starts clear of the play button (and of the step buttons beside it) and ends before the time.
  local left = mediaBlock and 390 or 172
  local w = 1020 - left
  return canvas(name) {
    panel "Player" {
      anchor = "stretch",
      box "paper" { anchor = "stretch", color = c.ink, radius = 0, raycastTarget = false },
      image "videoContentNode" { anchor = "stretch", color = "#00000000",
        panel "VideoDisplayUI" { size = { 1334, 750 },
          script "MediaPlayer" {},
          script "VideoDisplay" { player = node "Player/videoContentNode/VideoDisplayUI", scaleMode = ScaleMode.ScaleToFit,
                                  raycastTarget = false },
          panel "SubtitlesText" { anchor = "bottom", x = 0, y = 0, size = { 1200, 260 },
            -- Behind the line and as wide as its words, so that it reads over any picture; hidden between lines.
            box "Band" { anchor = "top", x = 0, y = 0, size = { 0, 60 }, color = "#3B3355C8", radius = 30,
                         active = false, raycastTarget = false },
            text "Text" { anchor = "top", x = 0, y = 0, size = { 1200, 60 }, text = "", fontSize = 34, bold = true, align = "center",
                          color = c.white, raycastTarget = false },
          },
        },
      },
      panel "objectContentNode" { anchor = "stretch", audioButton },
      panel "controlContentNode" { anchor = "stretch",
        box "topNode" { anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, x = 0, y = 0, size = { 0, 90 }, color = "#3B335566", radius = 0,
          kit.button "backButtonn" { picture = "kit/art/icon_back", color = "white", anchor = "left", x = 66, size = { 96, 88 },
                                     onClick = call(name, "OnBackButton") },
          box "titleCard" { size = { 560, 64 }, color = "#FFF6E5D9", radius = 32, raycastTarget = false,
            text "titleTextNode" { anchor = "stretch", text = "", fontSize = 30, bold = true, align = "center",
                                   color = c.ink, raycastTarget = false },
          },
          kit.button "tunerButton" { icon = "guitar", color = "grass", anchor = "right", x = -180, size = { 96, 88 },
                                     onClick = call(name, "OnTunerButtonClick") },
          kit.button "speedButton" { icon = "fast", color = "sky", anchor = "right", x = -66, size = { 96, 88 } },
          kit.button "videoButton" { icon = "video", color = "coral", anchor = "right", x = -294, size = { 96, 88 },
                                     active = false, onClick = call(name, "OnVideoButtonClick") },
          kit.button "expandButton" { icon = "up", color = "berry", anchor = "right", x = -408, size = { 96, 88 },
                                      active = false, onClick = call(name, "OnExpandButtonClick") },
          kit.button "blueButton" { icon = "signal", color = "sky", anchor = "left", x = 180, size = { 96, 88 },
                                    active = false, onClick = call(name, "OnBlueButtonClick") },
        },
        box "bottomNode" { anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 0 }, x = 0, y = 0, size = { 0, 90 }, color = "#3B335566", radius = 0,
          kit.button "playButton" { color = "sun", anchor = "left", x = 66, size = { 96, 88 },
                                    onClick = call(name, "OnPlayButtonClick"),
            image "icon" { anchor = "stretch", size = { -24, -24 }, sprite = sprite "lesson/art/bit_play",
                           preserveAspect = true, raycastTarget = false },
          },
          stepButtons,
          -- A finger's height to take a touch, for a thin track.
          slider "VideoSeekSlider" { anchor = "left", x = left, size = { w, 88 }, color = "#00000000",
            fillRect = node "Player/controlContentNode/bottomNode/VideoSeekSlider/Fill Area/Fill",
            handleRect = node "Player/controlContentNode/bottomNode/VideoSeekSlider/Handle Slide Area/Handle",
            box "Background" { size = { w, 18 }, color = "#FFFFFF55", radius = 9, raycastTarget = false },
            panel "Fill Area" { size = { w, 18 },
              box "Fill" { anchor = "stretch", color = c.sky, radius = 9, raycastTarget = false },
            },
            panel "Handle Slide Area" { size = { w - 20, 0 },
              panel "Handle" { size = { 44, 44 },
                circle "knob" { anchor = "stretch", color = c.white, raycastTarget = false },
                circle "dot" { size = { 20, 20 }, color = c.sun, active = false, raycastTarget = false },
              },
            },
            panel "EventNodeContent" { size = { w, 40 }, dots },
          },
          text "playTime" { anchor = "right", x = -190, size = { 120, 48 }, text = "00:00", fontSize = 28, bold = true,
                            align = "right", color = c.white, raycastTarget = false },
          text "allTime" { anchor = "right", x = -60, size = { 130, 48 }, text = "/00:00", fontSize = 28, align = "left",
                           color = "#FFFFFFC0", raycastTarget = false },
        },
        kit.button "helpButton" { icon = "hand", label = "问老师", color = "sun", anchor = "right", x = -150, y = 40,
                                  active = false, teacherPicture },
        kit.button "reStartButton" { icon = "again", label = "重新练习", labelName = "Text", fontSize = 32, color = "sky",
                                     anchor = "right", x = -150, y = 40, size = { 280, 104 }, active = false },
        nextStep,
        image "speedPanel" { anchor = "topRight", x = -20, y = -100, size = { 420, 120 }, color = c.paper, active = false,
          kit.slider "speedSlider" { anchor = "left", x = 20, size = { 280, 88 }, value = 1, minValue = 0.5, maxValue = 1.5,
                                     onValueChanged = call(name, "OnSpeedSliderValueChange") },
          text "speedText" { anchor = "right", x = -16, size = { 100, 60 }, text = "1.0x", fontSize = 30, bold = true,
                             align = "center", color = c.ink, raycastTarget = false },
        },
      },
      panel "BaseGameCtrl" { anchor = "stretch",
        image "GamePlay" { anchor = "bottomLeft", x = 66, y = 150, size = { 96, 96 }, color = "#00000000", active = false,
          circle "ImgaeBG" { anchor = "stretch", color = c.sun, raycastTarget = false },
          image "PlayImgae" { anchor = "stretch", size = { -24, -24 }, sprite = sprite "lesson/art/bit_play",
                              preserveAspect = true, raycastTarget = false },
          image "PauseImgae" { anchor = "stretch", size = { -24, -24 }, sprite = sprite "lesson/art/bit_pause",
                               preserveAspect = true, raycastTarget = false },
        },
        -- A held game practice offers the way out where its pause button was; over a held game the bars come instead.
        kit.button "GameBack" { picture = "kit/art/icon_back", color = "white", anchor = "topLeft", x = 66, y = -60, size = { 96, 88 },
                                active = false, onClick = call(name, "OnBackButton") },
        image "GamePause" { anchor = "topLeft", x = 66, y = -60, size = { 96, 96 }, color = "#00000000", active = false,
          circle "bg" { anchor = "stretch", color = c.sun, raycastTarget = false },
          image "icon" { anchor = "stretch", size = { -24, -24 }, sprite = sprite "lesson/art/bit_pause",
                         preserveAspect = true, raycastTarget = false },
        },
      },
      -- The fade and the guide cover a practice whole, the note heads it sorts over its staff too.
      image "TransitionViewQuad" { anchor = "stretch", color = "#3B3355", active = false,
        script "Canvas" { overrideSorting = true, sortingOrder = 2 } },
      image "TransitionViewBG" { anchor = "stretch", color = "#FFF6E5", active = false,
        script "Canvas" { overrideSorting = true, sortingOrder = 2 } },
      image "guideContentNode" { anchor = "stretch", color = "#3B3355B3", active = false,
        script "Canvas" { overrideSorting = true, sortingOrder = 2 },
        panel "GestureTips" { size = { 700, 360 },
          kit.icon "hand" { icon = "tap", size = { 150, 150 }, y = 80 },
          text "tip" { y = -60, size = { 700, 100 }, text = "在屏幕上左右滑动，可以快进和后退哦", fontSize = 34, bold = true,
                       align = "center", color = c.white, raycastTarget = false },
        },
        panel "ButtonTips" { anchor = "stretch",
          text "recordTips" { anchor = "top", y = -140, size = { 900, 80 }, text = "点这里，可以把你的练习录下来", fontSize = 32,
                              bold = true, align = "center", color = c.white, raycastTarget = false },
          text "collapseTips" { anchor = "top", y = -140, size = { 900, 80 }, text = "点这里，可以把曲谱收起来", fontSize = 32,
                                bold = true, align = "center", color = c.white, raycastTarget = false, active = false },
        },
        panel "ObjectContainer" { anchor = "stretch" },
        kit.button "GotItImage" { icon = "check", label = "知道了", color = "grass", anchor = "bottom", y = 120 },
      },
      -- Above where a practice band (a tablature, a score) comes up from the bottom, so that it never lies under one.
      -- A sky card with its own shadow: it stands out over the video and over a picture drawn on paper.
      kit.card "lastTimeView" { anchor = "left", x = 20, y = 170, size = { 510, 104 }, color = "sky", active = false,
        text "Text" { anchor = "left", x = 20, size = { 220, 60 }, text = "上次看到这里", fontSize = 28, align = "left",
                      color = c.ink, raycastTarget = false },
        kit.button "goButton" { icon = "play", label = "接着看", fontSize = 30, color = "grass", anchor = "right", x = -10,
                                size = { 250, 88 }, onClick = call(name, "goLastPlayTime") },
      },
      box "AdjustTime" { size = { 300, 100 }, color = "#3B3355CC", radius = 30, active = false,
        text "Text" { anchor = "stretch", text = "00:00", fontSize = 44, bold = true, align = "center", color = c.white,
                      raycastTarget = false },
      },
      kit.transferPanel "TransferPanel" { at = "Player/TransferPanel", active = false },
      kit.dialog "Fault" { title = "哎呀", text = "", active = false,
        kit.button "FaultBack" { label = "返回", picture = "kit/art/icon_back", color = "sky", y = -110,
                                 onClick = call(name, "OnBackButtonClick") },
      },
      kit.lessonResultPanel "palyResultPanel" { at = "Player/palyResultPanel", active = false },
      kit.lessonSharePanel "lessonSharePanel" { at = "Player/lessonSharePanel", active = false },
      script(name) {
        _mediaPlayer = node "Player/videoContentNode/VideoDisplayUI",
        _videoSeekSlider = node "Player/controlContentNode/bottomNode/VideoSeekSlider",
        _speedSlider = node "Player/controlContentNode/speedPanel/speedSlider",
        _speedText = node "Player/controlContentNode/speedPanel/speedText",
        lessonSharePanel = node "Player/lessonSharePanel",
        speedPanel = node "Player/controlContentNode/speedPanel",
        playIconImage = node "Player/controlContentNode/bottomNode/playButton/icon",
        faultPanel = node "Player/Fault", faultText = node "Player/Fault/window/message",
        bitPlaySprite = sprite "lesson/art/bit_play", bitPauseSprite = sprite "lesson/art/bit_pause",
        bitOrgPlaySprite = sprite "lesson/art/bit_org_play", bitOrgPauseSprite = sprite "lesson/art/bit_org_pause",
      },
    },
  }
end)

return parts
