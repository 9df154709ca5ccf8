-- The rhythm-instrument train: a meadow with the score strip across it, the judge line near its left end with the
-- lamp pole beside it, and the little train below, whose three windows take the instruments tapped in time. The
-- hidden "Prefabs" are what the game copies: a note's holder, the rest monster, the flying instrument, and one
-- picture for each instrument by name. Node names are the game's contract.
local art = function(name) return sprite("games/trains/art/" .. name) end

local function instrument(name, picture)
  return image(name) { size = { 96, 96 }, sprite = art(picture), preserveAspect = true, raycastTarget = false }
end

local seats = {}
for i, x in ipairs({ -170, 0, 170 }) do
  seats[#seats + 1] = panel("Seat" .. i) { x = x, y = 24, size = { 90, 90 } }
end

-- Layer left edge: the strip is 1300 wide and centred, so the judge line stands at its left plus the cursor offset.
local judgeX = -650 + 223

return panel "GRhythm_RhythmInstrumentGamePrefab" {
  anchor = "stretch",
  kit.backdrop "BG" { picture = "meadow", raycastTarget = true },
  image "Rails" { anchor = "bottom", pivot = { 0.5, 0 }, size = { 1400, 60 }, sprite = art "rails", raycastTarget = false },
  -- The score's band, its staff and the signal lamp wait under the end card: the band runs wider than the card.
  -- It reaches 30 over the score's view, as the instruments on the beats do.
  box "staffCard" { tag = "PlayOnly", y = 75, size = { 1300, 330 }, color = "#FFF6E5CC", radius = 28,
                    raycastTarget = false },
  panel "mnPractice" { anchor = "stretch",
    panel "mnLayer" { tag = "PlayOnly", y = 60, size = { 1300, 300 }, script "MusicalNotationGameLayer" {} },
    script "MusicalNotationGamePractice" { mnLayer = node "mnPractice/mnLayer" },
  },
  image "JudgeLine" { x = judgeX, y = 60, size = { 40, 300 }, sprite = art "judge_line", raycastTarget = false },
  panel "LamPole" { tag = "PlayOnly", x = judgeX - 100, y = -150, size = { 96, 240 },
    image "Lamp" { anchor = "stretch", sprite = art "lamp_wait", preserveAspect = true, raycastTarget = false },
  },
  panel "TrainPos" { x = 120, y = -268, size = { 640, 170 },
    image "Bg" { anchor = "stretch", sprite = art "train_v0", raycastTarget = false },
    panel "TranInstrumentPos" { x = -60, size = { 10, 10 }, seats },
    panel "DropDownPos" { x = -60, y = 40, size = { 10, 10 },
      panel "Pos" { size = { 10, 10 } },
      image "Light" { size = { 220, 220 }, sprite = art "train_glow", raycastTarget = false,
        image "Effect" { size = { 160, 160 }, sprite = art "ticket_star", preserveAspect = true, raycastTarget = false },
      },
    },
  },
  kit.card "ScorePanel" { tag = "PlayOnly", y = 318, size = { 220, 76 }, color = "paper", radius = 38,
    image "star" { x = -60, size = { 52, 52 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "Text" { x = 30, size = { 120, 60 }, text = "0", fontSize = 40, bold = true, align = "center",
                  color = "#3B3355", raycastTarget = false },
  },
  panel "MissPos" { x = 560, y = 460, size = { 10, 10 } },
  panel "TouchImg" { anchor = "stretch",
    image "TouchEffect" { size = { 120, 120 }, sprite = art "touch_ring", raycastTarget = false,
      image "Star1" { size = { 34, 34 }, sprite = art "ticket_star", raycastTarget = false },
      image "Star2" { size = { 28, 28 }, sprite = art "ticket_star", raycastTarget = false },
      image "Star3" { size = { 30, 30 }, sprite = art "ticket_star", raycastTarget = false },
      image "Star4" { size = { 40, 40 }, sprite = art "ticket_star", raycastTarget = false },
    },
  },
  panel "Prefabs" { active = false,
    panel "BeatNote" { size = { 96, 96 } },
    image "Monster" { size = { 80, 80 }, sprite = art "monster", preserveAspect = true, raycastTarget = false },
    image "RightInstrument" { size = { 80, 80 }, preserveAspect = true, raycastTarget = false },
    panel "Instruments" {
      instrument("Bunch_bell", "bunch_bell"),
      instrument("Sand_egg_gold", "sand_egg_gold"),
      instrument("Sand_egg_red", "sand_egg_red"),
      instrument("Sand_egg_shaker", "sand_egg_shaker"),
    },
  },
  script "GRhythm_RhythmInstrumentGame" {
    lampWaiting = art "lamp_wait", lampRight = art "lamp_right", lampMissed = art "lamp_miss",
    mnPractice = node "mnPractice",
  },
}
