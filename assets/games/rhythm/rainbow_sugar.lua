-- Rainbow sugar in candy land: sugars as long as their notes roll towards the hippo; press and hold for each one.
local art = "games/rhythm/art/"
return panel "EatRainbowSugarPrefab" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  -- The whole screen takes the presses.
  image "bg" { anchor = "stretch", sprite = sprite(art .. "candy_land") },
  -- The score is laid out and played here, unseen.
  -- Off to the left of the screen, where its scrolling never brings it into view.
  panel "mnPractice" { anchor = "stretch", x = -8000, panel "mnLayer" { anchor = "stretch" } },
  panel "GameContent" {
    anchor = "stretch",
    -- The row of sugars and the hippo that eats them belong to the play: they wait under the end card.
    panel "Content" {
      tag = "PlayOnly", anchor = "stretch",
      panel "Row" { anchor = "left", size = { 0, 0 } },
      panel "DownSugarContent" { anchor = "stretch" },
      image "Animal" { anchor = "left", x = 190, size = { 220, 210 }, sprite = sprite(art .. "hippo_idle") },
      text "FlyScoreText" { anchor = "left", x = 420, y = 180, size = { 200, 60 }, text = "+10", fontSize = 48,
                            bold = true, align = "center", color = "#E8590C00", raycastTarget = false },
    },
    -- The notes that pop up over an eaten sugar, right or wrong, are the play's too: a run may end while they show.
    image "MusicNotePart_R" { tag = "PlayOnly", anchor = "left", x = 390, y = 240, size = { 140, 110 },
                              sprite = sprite(art .. "notes_right"), raycastTarget = false, active = false },
    image "MusicNotePart_W" { tag = "PlayOnly", anchor = "left", x = 390, y = 240, size = { 140, 110 },
                              sprite = sprite(art .. "notes_wrong"), raycastTarget = false, active = false },
    kit.rhythmScore "Score" { x = 0, y = -66 },
    kit.label "CountDownImg" { text = "糖果到了就按住屏幕！", anchor = "top", y = -170, size = { 560, 48 } },
    panel "TouchImg" {
      anchor = "stretch",
      image "TouchEffect" { size = { 120, 120 }, sprite = sprite(art .. "touch"), raycastTarget = false },
      image "star1" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star2" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star3" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
      image "star4" { size = { 60, 60 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    },
  },
  panel "ResultPanel" {
    anchor = "stretch", active = false,
    panel "Content" {
      anchor = "stretch",
      panel "Top" { anchor = "stretch", panel "PassTitle" {}, panel "OverTitle" {} },
      panel "Middle" { anchor = "stretch", panel "VictoryImg" {},
                       panel "Progress" { text "ProgressRateTxt" { text = "0%", raycastTarget = false } } },
      panel "Bottom" { anchor = "stretch", panel "RePlayBtn" {}, panel "ContinueBtn" {} },
    },
    panel "BlowFlower" {},
  },
  script "EatRainbowSugarMain" {
    parSugarSpr = sprite(art .. "sugar_bite"),
    animalIdleSpr = sprite(art .. "hippo_idle"), animalEatSpr = sprite(art .. "hippo_eat"),
  },
}
