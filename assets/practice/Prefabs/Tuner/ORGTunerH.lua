-- The guitar and ukulele tuner panel: the instrument's head on the left, on the right a scale whose needle rises
-- when the string sounds too high and sinks when it is too low, the hertz it is off, and the switch for choosing the
-- string by ear. The tuner fills "Instrument" with the head of the instrument it tunes.
return panel "ORGTunerH" {
  size = { 1000, 620 },
  box "shadow" { anchor = "stretch", y = -6, color = "#3B335533", radius = 40, softness = 12, raycastTarget = false },
  box "face" { anchor = "stretch", color = "#FFFFFF", radius = 34 },
  panel "Instrument" { x = -210, y = 0, size = { 560, 600 }, scale = { 0.92, 0.92, 1 } },
  -- Room for a long tuning's name on two lines ("Tune down 1/2 step" over its six notes).
  text "TextTitle" { anchor = "top", x = 250, y = -12, size = { 420, 68 }, text = "标准调弦", fontSize = 28,
                     bestFit = true, bold = true, align = "center", color = "#3B3355", raycastTarget = false },
  panel "cursor_bg" { x = 200, y = 0, size = { 120, 425 },
    box "track" { anchor = "stretch", color = "#F4EEFF", radius = 24, outline = 4, outlineColor = "#9B7EDE",
                  raycastTarget = false },
    box "band" { size = { 120, 22 }, color = "#7BD38999", radius = 8, raycastTarget = false },
    -- The words hug the scale, so that their arrows stay clear of the pegs' names beside the head, a flat or a sharp
    -- included ("G♭" on the ukulele's D tuning).
    text "high" { anchor = "topLeft", x = -66, y = 0, size = { 60, 40 }, text = "高", fontSize = 26, align = "center",
                  color = "#FF7A6B", raycastTarget = false,
    image "icon" { anchor = "left", size = { 36, 36 }, sprite = sprite "kit/art/icon_up", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    text "low" { anchor = "bottomLeft", x = -66, y = 0, size = { 60, 40 }, text = "低", fontSize = 26, align = "center",
                 color = "#E0A800", raycastTarget = false,
    image "icon" { anchor = "left", size = { 36, 36 }, sprite = sprite "kit/art/icon_down", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    box "left" { size = { 0, 0 }, raycastTarget = false },
    box "right" { size = { 0, 0 }, raycastTarget = false },
  },
  -- Its ends stand out 20 beyond the scale, and its tick rides on its own left end: where it stops at the top or the
  -- foot of its scale, neither reaches over "高" or "低".
  image "cursor" { x = 200, y = 0, size = { 160, 24 }, sprite = sprite "practice/art/needle_rest", raycastTarget = false,
    image "Image" { anchor = "left", x = 26, size = { 44, 44 }, active = false,
                    sprite = sprite "practice/Organization/Tool/Tuner/error_chick_cursor", raycastTarget = false },
  },
  text "offsetObj" { x = 360, y = 0, size = { 140, 60 }, text = "0", fontSize = 44, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
  image "match_flag" { x = 200, y = 0, size = { 180, 180 }, sprite = sprite "practice/art/in_tune", active = false,
                       raycastTarget = false },
  panel "ToggleSwitch" { x = 250, y = -262, size = { 300, 96 },
    image "background" { anchor = "left", x = 80, size = { 140, 80 }, sprite = sprite "practice/art/switch_on" },
    text "Text" { anchor = "left", x = -70, size = { 150, 60 }, text = "自动", fontSize = 30, align = "center",
                  color = "#3B3355", raycastTarget = false },
    script "ToggleSwitch" { turnOnSprite = sprite "practice/art/switch_on", turnOffSprite = sprite "practice/art/switch_off" },
  },
  kit.button "PassButton" { anchor = "bottomRight", x = -90, y = 60, icon = "skip", color = "grass", active = false },
  image "CoverImage" { anchor = "stretch", color = "#3B335566", active = false },
  script "AudioSource" {},
  script "TunerLand" { coverObj = node "CoverImage", instrumentModelContainerObj = node "Instrument" },
}
