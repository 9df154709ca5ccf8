-- The bell spirits: for each beat of the melody the spirits of its notes pop up and sing, then the bells to strike
-- glow and the child strikes them. Node names are the game's contract: "Melody" (a place a note number, its spirit
-- first), "Scroll_Bell/Grid" (a bell a child, named by its number, its glow first), "Circle" (the count-down, its
-- digit first), "ScoreBg/ScoreText", "Btn_Voice", "KeyMask", "Star", "video" (the camera picture and its caption),
-- "Btn_RecordScreen", "GameEnd" and "Result" with their buttons.
local art = function(name) return sprite("games/instruments/bell_spirits/art/" .. name) end
local bellArt = function(n) return sprite("games/instruments/mascot_bells/art/bell_" .. n) end
local sound = function(name) return audio("games/instruments/bell_spirits/sounds/" .. name) end

local gap, placeGap = 140, 130

local places, bells = {}, {}
for n = 1, 8 do
  places[#places + 1] = panel(tostring(n)) { x = (n - 4.5) * placeGap, size = { 124, 150 },
    image "spirit" { size = { 124, 150 }, sprite = art("spirit_" .. n), preserveAspect = true, raycastTarget = false,
                     active = false },
  }
  bells[#bells + 1] = image(tostring(n)) { x = (n - 4.5) * gap, size = { 122, 146 }, sprite = bellArt(n),
                                          preserveAspect = true,
    image "glow" { y = -10, size = { 170, 170 }, sprite = art "bell_glow", preserveAspect = true, raycastTarget = false,
                   active = false },
    -- The bell's number, as on the score: high Do is the 1 with a dot above.
    text "number" { y = -17, size = { 60, 44 }, text = n == 8 and "1" or tostring(n), fontSize = 32, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
  }
end

-- Clip n sounds bell n (the first, of no bell, is never asked for); the last says it is the child's turn.
local clips = { sound "note_1" }
for n = 1, 8 do clips[#clips + 1] = sound("note_" .. n) end
clips[#clips + 1] = sound "your_turn"

return panel "PlayBellSpirit" {
  anchor = "stretch",
  kit.backdrop "meadow",
  kit.card "ScoreBg" {
    tag = "PlayOnly",
    y = 300, size = { 300, 104 }, color = "#FFF6E5", radius = 40,
    image "star" { x = -90, size = { 72, 72 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "ScoreText" { x = 30, size = { 150, 80 }, text = "0", fontSize = 52, bold = true, align = "center",
                       color = "#3B3355", raycastTarget = false },
  },
  -- Hear the beat again. It and the bells are the play's own: they wait under the end card.
  kit.button "Btn_Voice" { tag = "PlayOnly", anchor = "left", x = 76, y = 0, icon = "speaker", color = "sky" },
  panel "Melody" { y = -50, size = { 8 * placeGap, 150 }, places },
  image "Star" { y = 120, size = { 240, 240 }, sprite = art "star", preserveAspect = true, raycastTarget = false,
                 active = false },
  -- The table the bells stand on.
  image "KeyMask" { y = -267, size = { 1180, 110 }, sprite = art "bell_table", raycastTarget = false },
  panel "Scroll_Bell" { tag = "PlayOnly", y = -205, size = { 8 * gap, 170 },
    panel "Grid" { anchor = "stretch", bells },
  },
  -- The camera's picture of the child while the play is filmed, with the child's name under it.
  panel "video" { tag = "PlayOnly", anchor = "topRight", x = -20, y = -170, size = { 230, 172 }, active = false,
    box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
    rawImage "Video" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
    panel "title" { anchor = "bottom", y = -20, size = { 230, 40 },
      box "band" { anchor = "stretch", color = "#3B3355CC", radius = 14 },
      text "Text" { anchor = "stretch", text = "", fontSize = 24, align = "center", color = "#FFFFFF",
                    raycastTarget = false },
    },
  },
  -- Filming held or going on.
  image "Btn_RecordScreen" { anchor = "topRight", x = -260, y = -170, size = { 96, 96 }, sprite = art "pack/record1",
                             preserveAspect = true, active = false },
  panel "Circle" { size = { 240, 240 }, active = false,
    image "Image" { size = { 230, 230 }, sprite = art "pack/3", preserveAspect = true, raycastTarget = false },
  },
  -- The melody is over and filmed: keep the take, or play once more.
  kit.dialogShade "GameEnd" { active = false,
    kit.card "Card" { size = { 620, 420 } },
    image "spirits" { y = 70, size = { 360, 180 }, sprite = art "spirit_5", preserveAspect = true, raycastTarget = false },
    kit.button "Btn_Once" { x = -130, y = -120, icon = "again", color = "sky" },
    kit.button "Btn_Confirm" { x = 130, y = -120, icon = "check", color = "grass" },
  },
  kit.dialogShade "Result" { active = false,
    kit.card "Card" { size = { 700, 440 } },
    image "Image" { y = 70, size = { 220, 220 }, sprite = art "star", preserveAspect = true, raycastTarget = false },
    panel "btns" { y = -130, size = { 620, 110 },
      kit.button "Btn_Save" { x = -200, icon = "save", color = "sun" },
      kit.button "Btn_Share" { x = 0, icon = "share", color = "berry" },
      kit.button "Btn_Continue" { x = 200, icon = "next", color = "grass" },
    },
  },
  script "PlayDoReMiClip" { audioClips = clips },
  script "PackLoader" {
    clips = { art "pack/3", art "pack/2", art "pack/1", art "pack/record1", art "pack/record2" },
  },
  script "PlayBellSpirit" {},
}
