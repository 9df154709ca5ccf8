-- Rescue the birds: sing the bird's note and the cloud beside it rises to it; hold it and the bird flies free.
local art = "games/voice/art/rescue/"
local voice = "games/voice/art/"

-- The lines of the sky: white with a soft blue edge under each, so that they read on the pale sky near the ground.
local function staffLines()
  -- The lines are the play's own, as the birds on them are: they stand aside under the end card.
  local lines = { tag = "PlayOnly", anchor = "stretch" }
  for i = -2, 2 do
    lines[#lines + 1] = box("line" .. (i + 3)) {
      anchor = "stretchX", y = 100 * i - 3, size = { 0, 4 }, color = "#5FA8D366", raycastTarget = false }
    lines[#lines + 1] = box("lineLight" .. (i + 3)) {
      anchor = "stretchX", y = 100 * i, size = { 0, 5 }, color = "#FFFFFFE6", raycastTarget = false }
  end
  return panel "lines" (lines)
end
return panel "GWait_RescueBirdGameLayer" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "bg" {
    anchor = "stretch", sprite = sprite(art .. "sky"), raycastTarget = false,
    -- The sky the birds are lost in, drawn behind the play. The five lines are the heights the notes sit at, 100
    -- units apart about the middle of the screen whichever way up it is held; the rest keeps its shape and its edge.
    panel "scenery" {
      anchor = "stretch",
      staffLines(),
      image "sun" { tag = "PlayOnly", anchor = "topRight", x = -36, y = -168, size = { 210, 210 }, sprite = sprite(art .. "sun"),
                    raycastTarget = false },
      image "farCloud1" { anchor = "top", x = -150, y = -262, size = { 210, 105 }, sprite = sprite(art .. "cloud_far"),
                          raycastTarget = false },
      image "farCloud2" { anchor = "top", x = 300, y = -400, size = { 170, 85 }, sprite = sprite(art .. "cloud_far"),
                          raycastTarget = false },
      panel "ground" {
        anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 0 }, size = { 0, 220 },
        image "hills" { anchor = "center", size = { 1334, 220 }, sprite = sprite(art .. "hills"), raycastTarget = false,
                        script "AspectRatioFitter" { aspectMode = 4, aspectRatio = 1334 / 220 } },
      },
      -- The tree at the meadow's edge, with the nest the freed birds fly home to.
      image "tree" { tag = "PlayOnly", anchor = "bottomRight", x = -24, y = 30, size = { 228, 320 }, sprite = sprite(art .. "tree"),
                     raycastTarget = false },
    },
    -- The score is read and laid out here; its own drawing is not shown.
    panel "mnPractice" { anchor = "stretch", panel "mnLayer" { anchor = "stretch", active = false } },
    -- The birds of the group, from the screen's left edge, just below the middle.
    panel "beats" { anchor = "left", y = -100, size = { 0, 0 } },
    image "cloud" {
      size = { 0, 0 }, color = "#00000000", raycastTarget = false,
      image "figure" { size = { 210, 150 }, sprite = sprite(art .. "cloud_idle"), raycastTarget = false },
    },
    panel "voiceProgress" {
      tag = "PlayOnly", anchor = "bottomLeft", x = 130, y = 120, size = { 160, 160 },
      image "back" { anchor = "stretch", sprite = sprite(art .. "ring_back"), raycastTarget = false },
      image "circle" { anchor = "stretch", sprite = sprite(art .. "ring"), filled = "radial", fillAmount = 1,
                       raycastTarget = false },
      panel "microphoneBg" {
        size = { 80, 106 },
        image "quiet" { anchor = "stretch", sprite = sprite(voice .. "microphone_quiet"), raycastTarget = false },
        image "Image" { anchor = "stretch", sprite = sprite(voice .. "microphone"), filled = "vertical",
                        fillAmount = 0, raycastTarget = false },
      },
    },
    -- The time left beside a clock, and the birds freed on the shared score badge with a bird.
    box "timeBg" {
      tag = "PlayOnly", anchor = "top", x = -150, y = -66, size = { 220, 86 }, color = "#FFF6E5", radius = 28, raycastTarget = false,
      image "clock" { anchor = "left", x = 12, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { anchor = "stretch", x = 30, size = { -72, 0 }, text = "03:20", fontSize = 40, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
    },
    kit.rhythmScore "scoreBg" { x = 150, y = -66, icon = "kit/art/icon_bird" },
    -- On a paper pill, so that it reads over the hills in either orientation.
    box "hintBg" {
      tag = "PlayOnly", anchor = "bottom", y = 92, size = { 470, 60 }, color = "#FFF6E5E6", radius = 30, raycastTarget = false,
      kit.label "hint" { text = "唱出小鸟的音，帮它飞起来！", anchor = "stretch", color = "#3B3355" },
    },
  },
  script "GWait_RescueBirdGameLayer" {
    cloudIdle = sprite(art .. "cloud_idle"), cloudFly = sprite(art .. "cloud_fly"),
    cloudCorrect = sprite(art .. "cloud_correct"),
    birdIdle = sprite(art .. "bird_idle"), birdStart = sprite(art .. "bird_start"),
    birdCorrect = sprite(art .. "bird_correct"), birdWrong = sprite(art .. "bird_wrong"),
  },
}
