-- Rhythm creation on the meadow stage: drag an instrument from the palette onto the grid, switch the music on and a
-- fox, a rabbit and a raccoon play the measure round and round as the red arrow sweeps over it.
local art = "games/rhythm/creation/art/"
local sounds = "games/rhythm/creation/sounds/"
local pic = function(name) return sprite(art .. name) end
local tones = {}
for _, n in ipairs({ "bell", "guiro", "triangle", "castanet", "hand_drum", "egg_shaker", "twin_tone_block", "candy" }) do
  tones[#tones + 1] = audio(sounds .. n)
end

-- A grid cell: its light, and the picture of the instrument put on it with the instrument's note value.
local function cell(i)
  return toggle("Cell_" .. i) {
    size = { 64, 64 }, color = "#FFFFFF", interactable = false,
    image "HighLight" { anchor = "stretch", size = { 14, 14 }, sprite = pic "cell_light", active = false,
                        raycastTarget = false },
    image "Check" { anchor = "stretch", size = { -6, -6 }, active = false, raycastTarget = false,
      image "Mark" { anchor = "topRight", x = -4, y = -4, size = { 30, 30 }, active = false, raycastTarget = false },
    },
    graphic = node("Background/GameArea/PanelNoteAera/PanelsBeat/Cell_" .. i .. "/Check"),
  }
end

-- An animal of the stage and the notes that fly up while it plays.
local function animal(name, kind, x)
  local frame = function(pose) return pic(kind .. "_" .. pose) end
  return image(name) {
    tag = "PlayOnly", anchor = "center", x = x, y = -159, size = { 120, 138 }, sprite = frame "idle1", raycastTarget = false,
    image "Effect" { anchor = "top", x = 52, y = -8, size = { 48, 48 }, sprite = pic "mark_quaver", active = false,
                     raycastTarget = false },
    script "AnimalAnimat" {
      idleFrames = { frame "idle1", frame "idle1", frame "idle1", frame "idle2" },
      playFrames = { frame "play1", frame "play2" },
      tones = tones, effect = node("Background/" .. name .. "/Effect"),
    },
  }
end

return panel "PanelRhythmCreation_Mono" {
  size = { 1334, 750 },
  script "CanvasGroup" {},
  panel "Background" {
    anchor = "stretch",
    image "Backdrop" { anchor = "stretch", sprite = pic "backdrop", raycastTarget = false },
    -- The grid and the palette, put away under the end card with the tools.
    panel "GameArea" {
      tag = "PlayOnly", anchor = "stretch",
      panel "PanelNoteAera" {
        anchor = "stretch",
        panel "PanelNoteType" { anchor = "center", size = { 0, 0 } },
        -- The grid: one column of three cells for every sixteenth of the measure. Its cells wait for drops below the
        -- band under the top bar, where the host's start toast shows.
        kit.card "GridCard" { anchor = "center", y = 25, size = { 1110, 226 }, color = "paper" },
        row "PanelOperationArea" {
          anchor = "center", y = 17, size = { 0, 200 }, spacing = 4, childAlignment = 4,
          childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
          childForceExpandHeight = false,
          script "ContentSizeFitter" { horizontalFit = 2 },
          scrollbar "ScrollbarProcess" {
            anchor = "stretchX", y = 118, size = { 0, 36 }, color = "#00000000", interactable = false,
            panel "Slide" { anchor = "stretch",
              panel "SweepHandle" { size = { 44, 0 }, image "Arrow" { anchor = "top", y = 20, size = { 44, 40 },
                                                                  sprite = pic "sweep", raycastTarget = false } },
            },
            handleRect = node "SweepHandle",
            script "LayoutElement" { ignoreLayout = true },
          },
        },
        -- The column that the grid's columns are copied from.
        column "PanelsBeat" {
          anchor = "center", size = { 64, 200 }, spacing = 4, childControlWidth = false, childControlHeight = false,
          childForceExpandWidth = false, childForceExpandHeight = false, childAlignment = 1,
          cell(0), cell(1), cell(2),
        },
        -- The palette: the first entry is the one the others are copied from.
        row "PanelInstruments" {
          anchor = "bottom", y = 24, size = { 900, 120 }, spacing = 28, childAlignment = 4,
          childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
          childForceExpandHeight = false,
          image "ImageInstrument" {
            size = { 112, 112 }, color = "#FFFFFF",
            image "Mark" { anchor = "topRight", x = 4, y = 4, size = { 44, 44 }, raycastTarget = false },
          },
        },
      },
    },
    animal("Fox", "fox", -420),
    animal("Rabbit", "rabbit", 0),
    animal("Raccoon", "raccoon", 420),
    panel "PanelWidget" {
      anchor = "stretch",
      -- The tools of the play, put away under the end card.
      panel "PanelTopBar" {
        tag = "PlayOnly", anchor = "top", y = -64, size = { 900, 110 },
        toggle "TogglePlay" {
          x = -380, y = 0, size = { 112, 104 }, color = "#00000000", interactable = false,
          box "face" { anchor = "stretch", color = "#7BD389", radius = 30, outline = 4, outlineColor = "#3B335522" },
          image "icon" { anchor = "stretch", sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
          box "On" { anchor = "stretch", color = "#FFC845", radius = 30, raycastTarget = false,
            image "icon" { anchor = "stretch", sprite = sprite "kit/art/icon_pause", preserveAspect = true, raycastTarget = false },
          },
          graphic = node "On",
        },
        kit.button "ButtonSpeed" { x = -250, y = 0, icon = "fast", color = "sky" },
        kit.button "ButtonClear" { x = 250, y = 0, icon = "trash", color = "coral" },
        toggle "ToggleRecord" { size = { 0, 0 }, color = "#00000000", active = false },
        -- The speed setting, shown by the speed button.
        panel "SliderSpeed" {
          anchor = "top", y = -135, size = { 640, 400 }, active = false,
          kit.card "Card" { anchor = "stretch", size = { 0, 0 }, color = "paper" },
          image "Slow" { anchor = "bottomLeft", x = 100, y = 70, size = { 64, 64 }, sprite = pic "slow",
                         raycastTarget = false },
          image "Fast" { anchor = "bottomRight", x = -240, y = 70, size = { 64, 64 }, sprite = pic "fast",
                         raycastTarget = false },
          image "ArcSlider" {
            -- Its touch area ends short of the check button beside it.
            anchor = "bottom", x = -90, y = 20, size = { 400, 340 }, color = "#00000000",
            image "Arc" { y = 80, size = { 360, 200 }, sprite = pic "arc", raycastTarget = false },
            -- At 30° above the left of the arc, 150 from its centre.
            image "Knob" { x = -129.9, y = 75, size = { 72, 72 }, sprite = pic "arc_handle", raycastTarget = false,
              image "Light" { size = { 40, 40 }, sprite = pic "arc_light", raycastTarget = false },
            },
            text "Speed" { y = 10, size = { 160, 70 }, text = "60", fontSize = 56, bold = true, align = "center",
                           color = "#3B3355", raycastTarget = false },
            script "ArcSlider" { handleButton = node "Knob", baseCircle = node "Arc" },
          },
          kit.button "Button" { anchor = "right", x = -90, y = -40, icon = "check", color = "grass" },
        },
      },
      box "PanelMessage" {
        anchor = "center", size = { 520, 100 }, color = "#FFF6E5", radius = 30, active = false,
        raycastTarget = false,
        text "Text" { anchor = "stretch", text = "", fontSize = 34, align = "center", color = "#3B3355",
                      raycastTarget = false },
        script "CanvasGroup" {},
      },
      box "PanelCountDown" {
        tag = "PlayOnly", anchor = "top", x = 395, y = -64, size = { 180, 86 }, color = "#FFF6E5", radius = 28, raycastTarget = false,
        text "TextCountDown" { anchor = "stretch", text = "00:00", fontSize = 44, bold = true, align = "center",
                               color = "#3B3355", raycastTarget = false },
      },
    },
  },
  script "RhythmCreation_Mono" {
    animalFox = node "Background/Fox", animalRabbit = node "Background/Rabbit",
    animalRaccoon = node "Background/Raccoon",
    audioClipMetronome = audio(sounds .. "tick"),
    spriteBell = pic "bell", spriteGuiro = pic "guiro", spriteTriangle = pic "triangle",
    spriteCastanet = pic "castanet", spriteHandDrum = pic "hand_drum", spriteEggShaker = pic "egg_shaker",
    spriteTwinToneBlock = pic "twin_tone_block", spriteCandy = pic "candy",
    spriteMinim = pic "mark_minim", spriteQuaver = pic "mark_quaver", spriteDemiquaver = pic "mark_semiquaver",
    spriteQuarterRest = pic "mark_quarter_rest",
  },
}
