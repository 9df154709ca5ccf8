-- Chord eggs: eggs and biscuits fall onto a golden line over a keyboard of two octaves (C3 to B4). Node names are
-- the game's contract: the seven chord eggs and the biscuit under "Eggs" (the parent of the falling eggs), the three
-- effects, "Keyboard" with the key templates "whiteKey" and "blackKey" (children "name", "type", "test"), the judge
-- line "Eggs/line_phone" and the score text "ScorePanel/Text".
local art = function(name) return sprite("games/piano/art/" .. name) end
local ink = "#3B3355"

local function egg(kind)
  return image("egg_" .. kind) { size = { 110, 130 }, sprite = art("egg_" .. kind), active = false,
                                 raycastTarget = false,
    text "label" { y = 10, size = { 100, 60 }, text = kind, fontSize = 40, bold = true, align = "center", color = ink,
                   raycastTarget = false },
  }
end

return panel "GRhythm_ChordEggWaterfall" {
  size = { 1334, 750 },
  kit.backdrop "meadow" { anchor = "stretch" },
  -- The falling eggs, their line and the keys are the play: they wait under the host's end card.
  panel "Eggs" { tag = "PlayOnly", anchor = "stretch",
    image "line_pad" { y = -120, size = { 1170, 10 }, color = "#FFC845", active = false, raycastTarget = false },
    image "line_phone" { y = -120, size = { 1170, 10 }, color = "#FFC845", raycastTarget = false },
    egg "Am", egg "C", egg "Dm", egg "Em", egg "F", egg "G", egg "G7",
    image "biscuit" { size = { 100, 100 }, sprite = art "biscuit", active = false, raycastTarget = false,
      text "label" { size = { 90, 60 }, text = "Ⅰ", fontSize = 40, bold = true, align = "center", color = ink,
                     raycastTarget = false },
    },
    image "eggLight" { size = { 180, 180 }, sprite = art "egg_glow", active = false, raycastTarget = false },
    image "biscuitLight" { size = { 150, 150 }, sprite = art "egg_glow", active = false, raycastTarget = false },
    panel "eggDeath" { size = { 110, 130 }, active = false,
      image "shell" { anchor = "stretch", sprite = art "egg_cracked", color = "#FFFFFF99", raycastTarget = false },
      image "crack" { anchor = "stretch", sprite = art "egg_cracked", raycastTarget = false },
    },
  },
  panel "Keyboard" { tag = "PlayOnly", anchor = "bottom", y = 12, size = { 1162, 200 },
    button "whiteKey" { anchor = "bottomLeft", size = { 80, 200 }, sprite = art "chord_key_white",
      -- The name under the black keys' ends, and the middle C's own mark under it, above the key's lip.
      text "name" { anchor = "bottom", y = 46, size = { 80, 34 }, text = "", fontSize = 26, bold = true,
                    align = "center", color = ink, raycastTarget = false },
      text "type" { anchor = "bottom", y = 14, size = { 80, 32 }, text = "", fontSize = 28, bold = true,
                    align = "center", color = "#7A5CC8", raycastTarget = false },
      text "test" { anchor = "top", size = { 80, 28 }, text = "", fontSize = 24, raycastTarget = false },
    },
    button "blackKey" { anchor = "bottomLeft", y = 80, size = { 48, 120 }, color = ink,
      text "test" { anchor = "top", size = { 48, 28 }, text = "", fontSize = 24, raycastTarget = false },
    },
  },
  box "ScorePanel" { tag = "PlayOnly", anchor = "top", y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
    text "Text" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center", color = ink,
                  raycastTarget = false },
    image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                   preserveAspect = true, raycastTarget = false },
  },
  script "GRhythm_ChordEggWaterfall" {
    m_ChordEggAm = node "egg_Am", m_ChordEggC = node "egg_C", m_ChordEggDm = node "egg_Dm", m_ChordEggEm = node "egg_Em",
    m_ChordEggF = node "egg_F", m_ChordEggG = node "egg_G", m_ChordEggG7 = node "egg_G7", m_biscuits = node "biscuit",
    chordEggLight = node "eggLight", biscuitsLight = node "biscuitLight", chordEggDeathAnim = node "eggDeath",
    piano = node "Keyboard", line_phone = node "line_phone", integralText = node "ScorePanel/Text",
  },
}
