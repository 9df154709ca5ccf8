-- The new rhythm bird game: the score runs along the top of a street; a gem hangs under every pulse, and the child
-- taps anywhere in time with the pulses to catch them.
local art = "games/birds/art/"
return panel "NewRhythmBirdGameLayer" {
  size = { 1334, 750 },
  image "Bg" { anchor = "stretch", sprite = sprite(art .. "street"), raycastTarget = false },
  -- The score band runs wider than the end card: it goes with the play.
  box "staffCard" { tag = "PlayOnly", anchor = "top", y = -280, size = { 1300, 170 }, color = "#FFF6E5F2", radius = 28,
                    raycastTarget = false },
  panel "mnPractice" {
    tag = "PlayOnly", anchor = "stretch",
    -- The clef and the time stay at the staff's left while the notes scroll under the cursor.
    panel "mnLayer" { anchor = "top", y = -130, size = { 1300, 460 },
                      script "MusicalNotationGameLayer" { signaturesStay = true } },
    script "MusicalNotationGamePractice" { mnLayer = node "mnPractice/mnLayer" },
  },
  panel "Animations" {
    anchor = "top", y = -480, size = { 1300, 200 },
    image "Effects" { anchor = "left", x = 360, size = { 140, 110 }, sprite = sprite(art .. "puff"), raycastTarget = false },
    image "StarEffect" { anchor = "left", x = 380, size = { 100, 98 }, sprite = sprite(art .. "perfect"), raycastTarget = false },
  },
  image "TouchImg" {
    anchor = "stretch", color = "#FFFFFF00",
    image "TouchEffect" { size = { 150, 150 }, sprite = sprite(art .. "ring"), color = "#FFC845", raycastTarget = false },
    image "Star1" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star2" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star3" { size = { 40, 40 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    image "Star4" { size = { 56, 56 }, sprite = sprite(art .. "star"), color = "#FFFFFF00", raycastTarget = false },
    script "RhythmTouch" {
      starImg1 = node "TouchImg/Star1", starImg2 = node "TouchImg/Star2", starImg3 = node "TouchImg/Star3",
      starImg4 = node "TouchImg/Star4",
    },
  },
  panel "CountPanel" {
    tag = "PlayOnly", anchor = "top", y = -70, size = { 260, 96 },
    box "BirdNumBG" {
      anchor = "stretch", color = "#FFD43B", radius = 30,
      image "TipImg" { anchor = "left", x = 20, size = { 44, 74 }, sprite = sprite(art .. "diamond"), raycastTarget = false },
      text "ResuceText" { anchor = "right", x = -14, size = { 160, 60 }, text = "0/0", fontSize = 40, bold = true,
                          align = "center", color = "#3B3355", raycastTarget = false },
    },
  },
  kit.label "hint" { tag = "PlayOnly", text = "跟着节拍拍一拍！", anchor = "bottom", y = 40, size = { 520, 48 },
                     color = "#3B3355" },
  script "NewRhythmBirdGameLayer" {
    monsterSprite = sprite(art .. "monster"), bannerSprite = sprite(art .. "banana"),
    diamondSprite = sprite(art .. "diamond"), eightSprite = sprite(art .. "eight"),
  },
}
