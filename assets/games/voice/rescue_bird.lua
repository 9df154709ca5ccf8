-- Rescue the birds: sing the bird's note and the cloud beside it rises to it; hold it and the bird flies free.
local art = "games/voice/art/rescue/"
local voice = "games/voice/art/"
return panel "GWait_RescueBirdGameLayer" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "bg" {
    anchor = "stretch", sprite = sprite(art .. "sky"), raycastTarget = false,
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
    kit.label "hint" { text = "唱出小鸟的音，帮它飞起来！", anchor = "bottom", y = 100, size = { 560, 48 },
                       color = "#3B3355" },
  },
  script "GWait_RescueBirdGameLayer" {
    cloudIdle = sprite(art .. "cloud_idle"), cloudFly = sprite(art .. "cloud_fly"),
    cloudCorrect = sprite(art .. "cloud_correct"),
    birdIdle = sprite(art .. "bird_idle"), birdStart = sprite(art .. "bird_start"),
    birdCorrect = sprite(art .. "bird_correct"), birdWrong = sprite(art .. "bird_wrong"),
  },
}
