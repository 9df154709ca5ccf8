-- The pitch test: sing high and loud, and the chick flies up the sky; the best height stays on the board.
local art = "games/voice/art/"
return panel "PanelPitchTest" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "Background" {
    anchor = "stretch", color = "#BDE6FA", raycastTarget = false,
    panel "GameArea" {
      anchor = "stretch",
      panel "RawImage" {
        anchor = "stretch",
        -- The sky moves under the chick by itself; it takes no finger.
        scrollView "Scroll View" {
          anchor = "bottom", size = { 1334, 750 }, color = "#00000000", raycastTarget = false, horizontal = false,
          vertical = true,
          movementType = 2, content = node "Background/GameArea/RawImage/Scroll View/content",
          verticalScrollbar = node "Background/GameArea/RawImage/Scroll View/Scrollbar",
          image "content" { anchor = "bottom", size = { 1334, 2400 }, sprite = sprite(art .. "sky_scale"),
                            raycastTarget = false },
          scrollbar "Scrollbar" {
            anchor = "right", x = -20, size = { 26, 600 }, color = "#00000000", direction = 2, interactable = false,
          },
          rawImage "RawImageChick" {
            anchor = "bottom", y = 150, size = { 150, 150 },
            raycastTarget = false,
            box "RawImage" {
              x = 150, y = 20, size = { 150, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false,
              text "Text" { anchor = "stretch", text = "0m", fontSize = 34, bold = true, align = "center",
                            color = "#3B3355", raycastTarget = false },
            },
          },
        },
      },
    },
    panel "PanelWidget" {
      anchor = "stretch",
      box "imageMaxRecord" {
        tag = "PlayOnly",
        -- Centred on its own middle, so that the texts inside sit where they are placed; clear of the back button.
        x = -290, y = 285, size = { 300, 100 }, color = "#FFC94A", radius = 28,
        raycastTarget = false,
        image "label" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_trophy", preserveAspect = true,
                        raycastTarget = false },
        text "textMaxRecord" { anchor = "stretch", x = 46, size = { -92, 0 }, text = "0m", fontSize = 44, bold = true, align = "center",
                               color = "#3B3355", raycastTarget = false },
      },
      kit.button "buttonBack" { icon = "stop", anchor = "bottomRight", x = -220, y = 110, color = "coral" },
      -- A word over the picture button, so that a grown-up beside the child knows what it does.
      text "stopWord" { anchor = "bottomRight", x = -206, y = 218, size = { 140, 36 }, text = "结束", fontSize = 26,
                        align = "center", color = "#3B3355", raycastTarget = false },
      panel "ImageMicrophone" {
        tag = "PlayOnly", anchor = "left", x = 150, y = -60, size = { 150, 200 },
        circle "ring" { size = { 180, 180 }, color = "#FFF6E5", raycastTarget = false },
        image "quiet" { size = { 110, 146 }, sprite = sprite(art .. "microphone_quiet"), raycastTarget = false },
        image "Image" { size = { 110, 146 }, sprite = sprite(art .. "microphone"), filled = "vertical",
                        raycastTarget = false },
      },
      kit.label "hint" { tag = "PlayOnly", text = "唱得越高，\n小鸡飞得越高！", anchor = "right", x = -40, y = 90, size = { 300, 140 } },
      -- The time the child has: a clock beside the bar that fills as it runs.
      image "clock" { tag = "PlayOnly", anchor = "bottom", x = -390, y = 40, size = { 60, 60 }, sprite = sprite "kit/art/icon_clock",
                     preserveAspect = true, raycastTarget = false },
      kit.bar "Image_progress" { tag = "PlayOnly", anchor = "bottom", y = 40, size = { 700, 32 }, color = "coral", value = 0 },
    },
  },
  script "PitchTest" {
    textureChinckStatus = { texture(art .. "chick_up"), texture(art .. "chick_flap"), texture(art .. "chick_rest") },
    textureChinckDown = texture(art .. "chick_fall"),
  },
}
