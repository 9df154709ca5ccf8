-- The whole sheet of a song's tablature, upright: its lines one under the other on a paper card, a judge line that
-- runs along the current line while the song plays, finished lines sliding up. A tap on the sheet moves the judge
-- line there (and pauses); the bottom bar plays and pauses, starts again, changes the speed and shares a picture of
-- the sheet; the top bar goes back or over to the landscape practice.
local root = ""

local function shareButton(n, icon, label, color, x, y)
  return kit.button("share" .. n) { icon = icon, label = label, color = color, x = x, y = y, size = { 250, 104 },
                                    fontSize = 28, onClick = call("StaveVerticalScene", "OnShareClick", n) }
end

return canvas "StaveVertical" {
  kit.backdrop "meadow",
  kit.card "sheetCard" { anchor = "stretch", size = { -24, -300 }, y = 0, color = "paper" },
  scrollView "list" {
    anchor = "stretch", size = { -24, -320 }, y = 0, color = "#00000000", horizontal = false, vertical = true,
    movementType = 2, inertia = true, content = node(root .. "list/content"),
    onValueChanged = call("StaveVerticalLayer", "OnScrollViewValueChanged"),
    panel "content" { anchor = "topLeft", size = { 750, 0 } },
  },
  panel "layer" {
    anchor = "stretch",
    -- One line of the sheet; the layer keeps copies of it in a pool.
    image "cell" {
      anchor = "topLeft", size = { 750, 200 }, color = "#00000000", active = false,
      panel "stringContentNode" { anchor = "bottomLeft", size = { 0, 0 } },
      panel "contentNode" { anchor = "bottomLeft", size = { 0, 0 } },
      panel "chordNode" { anchor = "bottomLeft", size = { 0, 0 } },
      panel "lyricsNode" { anchor = "bottomLeft", size = { 0, 0 } },
      scrollView "ScrollView" {
        anchor = "stretch", color = "#00000000", raycastTarget = false, horizontal = true, vertical = false,
        movementType = 2, active = false, content = node(root .. "layer/cell/ScrollView/Content"),
        panel "Content" { anchor = "topLeft", size = { 750, 200 } },
      },
      script "CCStaveCell" {
        stringContentNode = node(root .. "layer/cell/stringContentNode"),
        contentNode = node(root .. "layer/cell/contentNode"),
        chordNode = node(root .. "layer/cell/chordNode"),
        lyricsNode = node(root .. "layer/cell/lyricsNode"),
        scrollViewObj = node(root .. "layer/cell/ScrollView"),
        scrollContent = node(root .. "layer/cell/ScrollView/Content"),
        thisScrollRect = node(root .. "layer/cell/ScrollView"),
      },
    },
    script "StaveVerticalLayer" {
      cellPrefab = node(root .. "layer/cell"), scrollViewObj = node(root .. "list"),
      scrollContentObj = node(root .. "list/content"), titleText = node(root .. "topPanel/title"),
    },
  },
  panel "topPanel" {
    anchor = "top", size = { 750, 150 }, y = 0,
    box "bar" { anchor = "stretch", color = "#FFF6E5E6", radius = 0, raycastTarget = false },
    kit.button "back" { picture = "kit/art/icon_back", anchor = "left", x = 24, y = 0,
                        onClick = call("StaveVerticalScene", "OnBackButtonClick") },
    kit.title "title" { text = "", anchor = "center", y = 0, size = { 420, 80 }, fontSize = 44, bestFit = true },
    kit.button "landscape" { icon = "again", anchor = "right", x = -24, y = 0, color = "sky",
                             onClick = call("StaveVerticalScene", "OnVerticalButtonClick") },
  },
  panel "bottomPanel" {
    anchor = "bottom", size = { 750, 150 }, y = 0,
    box "bar" { anchor = "stretch", color = "#FFF6E5E6", radius = 0, raycastTarget = false },
    kit.button "reset" { icon = "again", anchor = "left", x = 24, y = 0, color = "sun",
                         onClick = call("StaveVerticalScene", "OnResetButtonClick") },
    kit.button "speed" { icon = "slow", anchor = "left", x = 160, y = 0, color = "berry",
                         onClick = call("StaveVerticalScene", "OnSpeedButtonClick") },
    kit.button "play" { icon = "play", label = "弹", anchor = "center", x = 40, y = 0, size = { 220, 104 },
                        color = "grass", onClick = call("StaveVerticalScene", "OnPlayButtonClick") },
    kit.button "share" { icon = "camera", anchor = "right", x = -24, y = 0, color = "coral",
                         onClick = call("StaveVerticalScene", "OnShareButtonClick") },
  },
  panel "speedPanel" {
    anchor = "bottom", size = { 700, 150 }, y = 170,
    kit.card "face" { anchor = "stretch", size = { 0, 0 }, color = "white" },
    image "slow" { anchor = "left", x = 24, size = { 64, 64 }, sprite = sprite "kit/art/icon_slow", preserveAspect = true, raycastTarget = false },
    kit.slider "slider" { anchor = "center", x = -30, y = 0, size = { 380, 88 }, minValue = 0.5, maxValue = 1,
                          value = 1, onValueChanged = call("StaveVerticalScene", "OnSpeedValueChange") },
    kit.button "original" { icon = "fast", anchor = "right", x = -24, y = 0, color = "sky",
                            onClick = call("StaveVerticalScene", "OnOriginalSpeedClick") },
  },
  -- Shown only while the picture for sharing is taken: the song's card under the sheet.
  panel "shareTemp" {
    anchor = "bottom", size = { 750, 150 }, y = 0,
    box "bar" { anchor = "stretch", color = "#FFF6E5", radius = 0, raycastTarget = false },
    kit.mascot "mascot" { anchor = "left", x = 20, size = { 120, 130 } },
    kit.label "words" { text = "我在弹琴！", anchor = "center", size = { 360, 64 }, fontSize = 40 },
    image "code" { anchor = "right", x = -20, size = { 120, 120 }, color = "#FFFFFF", raycastTarget = false },
  },
  panel "sharePanel" {
    anchor = "stretch",
    image "dim" { anchor = "stretch", color = "#3B335599" },
    kit.card "window" {
      anchor = "center", size = { 640, 1000 }, color = "paper",
      image "picture" { anchor = "top", y = -30, size = { 480, 560 }, color = "#FFFFFF", raycastTarget = false },
      shareButton(1, "chat", "好友", "grass", -140, -170),
      shareButton(2, "rainbow", "朋友圈", "sun", 140, -170),
      shareButton(3, "person", "QQ", "sky", -140, -290),
      shareButton(4, "star", "空间", "berry", 140, -290),
      shareButton(5, "speaker", "微博", "coral", 0, -410),
    },
    kit.button "close" { icon = "close", anchor = "topRight", x = -30, y = -140, color = "white",
                         onClick = call("StaveVerticalScene", "OnCloseSharePanelClick") },
  },
  script "StaveVerticalScene" {
    _staveLayer = node(root .. "layer"), _topPanel = node(root .. "topPanel"),
    _verticalButtonObj = node(root .. "topPanel/landscape"), _playButton = node(root .. "bottomPanel/play"),
    _speedSlider = node(root .. "speedPanel/slider"), _speedPanel = node(root .. "speedPanel"),
    _shareTempPannel = node(root .. "shareTemp"), _sharePanel = node(root .. "sharePanel"),
    _shareImage = node(root .. "sharePanel/window/picture"), shareCodeImg = node(root .. "shareTemp/code"),
    resetButtonObj = node(root .. "bottomPanel/reset"),
  },
}
