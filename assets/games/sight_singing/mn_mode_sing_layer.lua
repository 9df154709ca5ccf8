-- Sight-singing: the score on a card scrolls under the cursor while the child sings; a count-in bubble, the microphone
-- that fills as the child sings, the running score, the segment buttons and the teacher/child switch around it, and
-- the result panel that takes the sung staff in.
local art = "games/sight_singing/art/"
local ink, paper, sun, grass, sky, coral = "#3B3355", "#FFF6E5", "#FFC845", "#7BD389", "#7CC8F2", "#FF7A6B"

-- A row of five of the kit's stars: each unearned star shows the dashed outline under it, and the row's
-- StarComponent lights the earned ones by making them opaque.
local function starRow(name, label, y, shown)
  local off, on = {}, {}
  for i = 1, 5 do
    local x = 116 + 58 * (i - 1)
    off[i] = image("off" .. i) { anchor = "left", x = x, size = { 52, 52 }, sprite = sprite "game_kit/art/star_off",
                                  raycastTarget = false }
    on[i] = image("star" .. i) { anchor = "left", x = x, size = { 52, 52 }, sprite = sprite "game_kit/art/star_on",
                                 color = "#FFFFFF00", raycastTarget = false }
  end
  return panel(name) {
    anchor = "topLeft", x = 450, y = y, size = { 440, 60 }, active = shown ~= false,
    text "label" { anchor = "left", size = { 110, 52 }, text = label, fontSize = 30, bold = true,
                   align = "center", color = ink, raycastTarget = false },
    off, on,
    script "StarComponent" { nomarlColor = "#FFFFFF00", hightlitColor = "#FFFFFF" },
  }
end

local grades = {}
for i = 0, 4 do grades[#grades + 1] = sprite(art .. "grade_" .. i) end

return panel "MNModeSingLayer" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  -- Drawn for landscape: an edition held upright turns while the game is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "room",
  image "gameBgImage" { anchor = "stretch", active = false, raycastTarget = false, preserveAspect = false },
  box "scoreNode" {
    tag = "PlayOnly",
    anchor = "top", x = 300, y = -70, size = { 230, 90 }, color = sun, radius = 28, raycastTarget = false,
    image "star" { anchor = "left", x = 16, size = { 60, 60 }, sprite = sprite "kit/art/icon_star",
                   preserveAspect = true, raycastTarget = false },
    text "Text" { anchor = "right", x = -16, size = { 140, 80 }, text = "0", fontSize = 48, bold = true,
                  align = "center", color = ink, raycastTarget = false },
  },
  kit.card "staffCard" {
    anchor = "center", y = 20, size = { 1280, 360 }, color = paper,
    panel "staff" { anchor = "stretch", size = { -24, -24 },
                     script "MusicalNotationGameLayer" { signaturesStay = true } },
  },
  panel "countdownContentNode" {
    anchor = "center", y = 20, size = { 220, 220 }, active = false,
    image "bubble" { anchor = "stretch", sprite = sprite(art .. "count_bubble"), raycastTarget = false },
    text "countdownTextNode" { anchor = "stretch", text = "4", fontSize = 120, bold = true, align = "center",
                               color = ink, raycastTarget = false },
  },
  panel "Microphone" {
    anchor = "bottomLeft", x = 110, y = 40, size = { 120, 160 },
    circle "ring" { size = { 150, 150 }, color = paper, raycastTarget = false },
    image "quiet" { size = { 90, 120 }, sprite = sprite(art .. "microphone_quiet"), raycastTarget = false },
    image "Image" { size = { 90, 120 }, sprite = sprite(art .. "microphone"), filled = "vertical", fillAmount = 0,
                    raycastTarget = false },
  },
  row "PointContentNode" {
    anchor = "bottom", x = -60, y = 30, size = { 760, 100 }, spacing = 12, childAlignment = 4, childControlWidth = false,
    childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false, active = false,
    image "Point1" {
      size = { 170, 92 }, sprite = sprite(art .. "segment_white"),
      text "Text" { anchor = "stretch", x = 16, text = "第1段", fontSize = 32, bold = true, align = "center",
                    color = ink, raycastTarget = false },
      script "Button" { transition = 0 },
    },
  },
  -- Who sings: the child (chosen) or the teacher's demo.
  image "PlayDemoButton" {
    tag = "PlayOnly", anchor = "bottomRight", x = -200, y = 40, size = { 140, 140 }, sprite = sprite(art .. "child"),
    script "Button" { transition = 0, onClick = call("MNModeSingLayer", "onPlayDemoClick") },
    script "UIButton" { isSelected = true, defaultSprite = sprite "kit/art/teacher", selectedSprite = sprite(art .. "child") },
  },
  image "PlayDemoBtn" {
    anchor = "bottomRight", x = -200, y = 40, size = { 140, 140 }, sprite = sprite(art .. "child"), active = false,
    script "Button" { transition = 0, onClick = call("MNModeSingLayer", "onPlayDemoClick") },
  },
  kit.button "videoplay" { icon = "film", anchor = "topLeft", x = 220, y = -68, color = sky, active = false,
                           onClick = call("MNModeSingLayer", "VideoRePlay") },
  image "resultPanel" {
    anchor = "stretch", color = "#3B3355B3",
    panel "topPanel" {
      anchor = "top", y = -172, size = { 1240, 330 },
      box "shadow" { anchor = "stretch", y = -8, color = "#3B335533", radius = 40, raycastTarget = false },
      box "face" { anchor = "stretch", color = paper, radius = 36, outline = 6, outlineColor = sun,
                   raycastTarget = false },
      image "levelImage" { anchor = "topLeft", x = 60, y = -60, size = { 160, 196 }, sprite = grades[5],
                           raycastTarget = false },
      box "letter" {
        anchor = "topLeft", x = 250, y = -60, size = { 150, 110 }, color = sun, radius = 30, raycastTarget = false,
        text "levelText" { anchor = "stretch", text = "A+", fontSize = 72, bold = true, align = "center",
                           color = ink, raycastTarget = false },
      },
      image "PlayAudioButton" {
        anchor = "topLeft", x = 273, y = -195, size = { 104, 104 }, sprite = sprite(art .. "listen_play"),
        image "circle" { size = { 124, 124 }, sprite = sprite(art .. "ring"), filled = "radial", fillAmount = 0,
                         active = false, raycastTarget = false },
        script "Button" { transition = 0, onClick = call("MNMSResultPanel", "onPlayAudioClick") },
      },
      panel "starContent" {
        anchor = "stretch",
        starRow("StarNode1", "唱名", -50, false),
        starRow("StarNode2", "音准", -50),
        starRow("StarNode3", "节奏", -120),
        starRow("StarNode4", "完整", -190),
      },
      text "descText" { anchor = "topLeft", x = 440, y = -255, size = { 460, 70 }, text = "", fontSize = 28,
                        align = "center", color = coral, raycastTarget = false },
      column "Buttons" {
        anchor = "right", x = -30, size = { 290, 320 }, spacing = 6, childAlignment = 4, childControlWidth = false,
        childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false,
        kit.button "ReplayButton" { icon = "again", label = "再唱一次", color = sky, fontSize = 32,
                                    onClick = call("MNMSResultPanel", "onReplayClick") },
        kit.button "GoNextButton" { icon = "next", label = "往下学", color = grass, fontSize = 32,
                                    onClick = call("MNMSResultPanel", "OnNextButtonClick") },
        kit.button "shareButton" { icon = "share", label = "分享", color = sun, fontSize = 32,
                                   onClick = call("MNMSResultPanel", "onShareClick") },
      },
      text "countDownText" { anchor = "bottomRight", x = -10, y = 2, size = { 48, 32 }, text = "8s", fontSize = 24, bold = true,
                             align = "center", color = coral, active = false, raycastTarget = false },
    },
    panel "staveParent" {
      anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 47, 16 }, offsetMax = { -47, -512 },
      box "paper" { anchor = "stretch", color = paper, radius = 28, outline = 4, outlineColor = sky,
                    raycastTarget = false },
    },
    panel "sharePanel" {
      anchor = "stretch", active = false,
      image "dim" { anchor = "stretch", color = "#3B335599" },
      panel "Buttons" {
        anchor = "center", size = { 700, 320 },
        box "face" { anchor = "stretch", color = paper, radius = 36, outline = 6, outlineColor = sky,
                     raycastTarget = false },
        text "title" { anchor = "top", y = -50, size = { 600, 60 }, text = "分享给好朋友", fontSize = 40, bold = true,
                       align = "center", color = ink, raycastTarget = false },
        panel "shareButtons" {
          anchor = "center", size = { 620, 110 },
          kit.button "wechatSession" { icon = "chat", label = "好友", color = grass, anchor = "left", x = 150,
                                       onClick = call("MNMSResultPanel", "onShareTarget", 22) },
          kit.button "wechatTimeline" { icon = "globe", label = "朋友圈", color = sky, anchor = "right", x = -150,
                                        onClick = call("MNMSResultPanel", "onShareTarget", 23) },
        },
        kit.button "cancelButton" { icon = "close", anchor = "bottom", y = 70, color = coral,
                                    onClick = call("MNMSResultPanel", "onShareCancel") },
      },
    },
    script "MNMSResultPanel" {
      stavePraentObj = node "resultPanel/staveParent", topPanelObj = node "resultPanel/topPanel",
      replayButton = node "resultPanel/topPanel/Buttons/ReplayButton",
      goNextButton = node "resultPanel/topPanel/Buttons/GoNextButton",
      goNextText = node "resultPanel/topPanel/Buttons/GoNextButton/label",
      sharePanel = node "resultPanel/sharePanel", shareButton = node "resultPanel/topPanel/Buttons/shareButton",
      playAudioButton = node "resultPanel/topPanel/PlayAudioButton",
      levelImage = node "resultPanel/topPanel/levelImage", levelText = node "resultPanel/topPanel/letter/levelText",
      descText = node "resultPanel/topPanel/descText",
      playAudioButtonImage = node "resultPanel/topPanel/PlayAudioButton",
      playAudioCircleImage = node "resultPanel/topPanel/PlayAudioButton/circle",
      countDownText = node "resultPanel/topPanel/countDownText",
      audioPlaySprite = sprite(art .. "listen_play"), audioPauseSprite = sprite(art .. "listen_pause"),
      LevelImageSprites = grades,
      starComponent1 = node "resultPanel/topPanel/starContent/StarNode1",
      starComponent2 = node "resultPanel/topPanel/starContent/StarNode2",
      starComponent3 = node "resultPanel/topPanel/starContent/StarNode3",
      starComponent4 = node "resultPanel/topPanel/starContent/StarNode4",
    },
  },
  script "MusicalNotationGamePractice" { mnLayer = node "staffCard/staff" },
  script "MNModeSingLayer" {
    staff = node "staffCard/staff", practice = node "MNModeSingLayer",
    countdownContentNode = node "countdownContentNode",
    countdownTextNode = node "countdownContentNode/countdownTextNode",
    microImage = node "Microphone/Image", resultPanel = node "resultPanel",
    pointContentNode = node "PointContentNode", gameScoreObj = node "scoreNode", gameScoreText = node "scoreNode/Text",
    playDemoButton = node "PlayDemoButton", playDemoBtn = node "PlayDemoBtn",
    segmentPlayTeacherBtn = node "PlayDemoButton", videoPlayBtn = node "videoplay", gameBgImage = node "gameBgImage",
    segmentWhiteBtnBg = sprite(art .. "segment_white"), segmentGreenBtnBg = sprite(art .. "segment_green"),
    segmentTabSprite = sprite(art .. "segment_tab"), staveBgSprite = sprite(art .. "stave_bg"),
    isAlone = false, isMiniGame = false, headNum = 0, spaceHeight = 18, enableASR = true,
  },
}
