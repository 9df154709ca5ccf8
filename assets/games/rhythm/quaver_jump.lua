-- Quaver jump at the pond: the notes float by as lotus pads; make a sound and the frog jumps from pad to pad.
local art = "games/rhythm/art/"
local voice = "games/voice/art/"
return panel "QuaverJumpPrefab" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  panel "Bg" {
    anchor = "stretch",
    image "BgObjs1" { size = { 1334, 750 }, sprite = sprite(art .. "pond"), raycastTarget = false },
    image "BgObjs2" { x = 1334, size = { 1334, 750 }, sprite = sprite(art .. "pond"), raycastTarget = false },
    panel "LoopFlagObj" { x = -1334, size = { 0, 0 } },
  },
  -- The score is laid out and played here, unseen.
  -- Off to the left of the screen, where its scrolling never brings it into view.
  panel "mnPractice" { anchor = "stretch", x = -8000, panel "mnLayer" { anchor = "stretch" } },
  panel "GameContent" {
    anchor = "stretch",
    -- The score's pads and lands, which wait under the end card with the frog.
    panel "Row" { tag = "PlayOnly", anchor = "left", size = { 0, 0 } },
    image "Land" { anchor = "bottomLeft", y = -10, size = { 760, 90 }, sprite = sprite(art .. "land"),
                   raycastTarget = false },
    panel "Player" {
      tag = "PlayOnly", anchor = "bottomLeft", x = 300, y = 80, size = { 120, 124 },
      image "figure" { anchor = "stretch", sprite = sprite(art .. "frog_run"), raycastTarget = false },
    },
    box "Time" {
      tag = "PlayOnly", anchor = "top", x = -150, y = -66, size = { 190, 86 }, color = "#FFF6E5", radius = 28, raycastTarget = false,
      text "Text" { anchor = "stretch", text = "00:00", fontSize = 44, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
    kit.rhythmScore "Score" { x = 150, y = -66 },
    panel "Microphone" {
      tag = "PlayOnly", anchor = "topLeft", x = 120, y = -230, size = { 100, 130 },
      circle "ring" { size = { 130, 130 }, color = "#FFF6E5", raycastTarget = false },
      image "quiet" { size = { 76, 100 }, sprite = sprite(voice .. "microphone_quiet"), raycastTarget = false },
      image "Image" { size = { 76, 100 }, sprite = sprite(voice .. "microphone"), filled = "vertical", fillAmount = 0,
                      raycastTarget = false },
    },
    kit.label "CountDownIng" { text = "出声就能跳起来！", anchor = "top", y = -170, size = { 520, 48 } },
  },
  panel "ResultPanel" { anchor = "stretch", active = false },
  script "QuaverJumpMain" {
    lotusNormalSpr = sprite(art .. "lotus"), lotusLightSpr = sprite(art .. "lotus_light"),
    loloRunSpr = sprite(art .. "frog_run"), loloFlySpr = sprite(art .. "frog_fly"),
  },
}
