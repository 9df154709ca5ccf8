-- The classification train: a meadow with rails, the train at the bottom with its row of windows, the cards above
-- it, the level strip of tickets at the top and the voice-tip button. Node names are the game's contract.
local art = function(name) return sprite("games/trains/art/" .. name) end

local windows = {}
for i = 1, 4 do
  windows[#windows + 1] = image("Slot" .. i) { size = { 198, 150 }, sprite = art "window", raycastTarget = false,
    image "Picture" { anchor = "stretch", size = { -40, -24 }, preserveAspect = true,
                      raycastTarget = false } }
end
local lamps = {}
for i = 1, 4 do
  lamps[#lamps + 1] = image("Lamp" .. i) { size = { 198, 150 }, sprite = art "lamp_glow", raycastTarget = false }
end

return panel "InstrumentClassifyPre" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the game is open, in any host (a challenge's too).
  script "LandscapeWhileOpen" {},
  kit.backdrop "Bg" { picture = "meadow" },
  image "Rails" { anchor = "bottom", pivot = { 0.5, 0 }, y = 0, size = { 1400, 60 }, sprite = art "rails",
                  raycastTarget = false },
  panel "Train" { y = -220, x = -60, size = { 1000, 260 },
    image "Bg" { anchor = "stretch", sprite = art "train_v0", raycastTarget = false },
    row "CompartmentGroup" { anchor = "bottomLeft", pivot = { 0, 0 }, x = 18, y = 58, size = { 825, 150 },
      spacing = 10, childAlignment = 4, childControlWidth = true, childControlHeight = true,
      childForceExpandWidth = true, childForceExpandHeight = true,
      windows,
      script "BoxCollider2D" { offset = { 412.5, 75 }, size = { 825, 150 } },
      script "ZqGameCompartment" { classify = node "InstrumentClassifyPre" },
    },
  },
  -- Lit round the windows while a card is in the finger.
  row "LightGroups" { pivot = { 0, 0 }, x = -542, y = -292, size = { 820, 150 }, spacing = 8,
    padding = { 9, 0, 0, 0 }, childAlignment = 4, childControlWidth = true, childControlHeight = true,
    childForceExpandWidth = true, childForceExpandHeight = true, lamps },
  -- The cards to sort; those still lying about at the end wait under the end card.
  panel "InstrumentGroups" { tag = "PlayOnly", y = 20, size = { 10, 10 } },
  panel "Top" { anchor = "stretch",
    kit.button "VoiceTips" { x = -420, y = 300, size = { 112, 104 }, icon = "speaker", active = false },
    kit.card "LevelGroupsPar" { tag = "PlayOnly", pivot = { 0, 0.5 }, x = -191.5, y = 318, size = { 383, 76 }, color = "paper",
      radius = 38,
      panel "Groups" { pivot = { 0, 0.5 }, x = -190, size = { 320, 64 },
        row "LevelGroups" { anchor = "stretch", spacing = 4, childAlignment = 4, childControlWidth = false,
                            childControlHeight = false, childForceExpandWidth = false, childForceExpandHeight = false },
      },
      -- The end of the strip: where the tickets lead.
      image "Goal" { anchor = "right", x = -34, size = { 44, 44 }, sprite = sprite "kit/art/icon_trophy",
                     preserveAspect = true, raycastTarget = false },
      -- The material's name, under the strip.
      panel "TitleBg" { y = -70, size = { 420, 48 },
        text "Title" { anchor = "stretch", text = "", fontSize = 32, bold = true, align = "center", color = "#3B3355",
                       raycastTarget = false },
      },
    },
  },
  script "InstrumentClassify" {
    -- The second look's pictures are drawn when a material asks for it.
    _bg_v0 = sprite "kit/art/backdrop_meadow", _train_v0 = art "train_v0", _itemPre_bgV0 = art "card_v0",
    _trainCompartment = node "Train/CompartmentGroup",
  },
}
