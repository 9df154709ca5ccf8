-- Taiko: the notes scroll along the lane to the judge circle on the left; the child strikes the drum's centre, its
-- rim or its side as each one arrives, two parts together for a double note. The panel at the end shows the grade.
local art = function(name) return sprite("games/rhythm/taiko/art/" .. name) end
local ink = "#3B3355"
local leftMiddle = { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 } }
local function at(fields, anchors)
  for k, v in pairs(anchors) do fields[k] = v end
  return fields
end

-- One count of the result panel: a bar that fills with the notes of that kind, its picture and its share.
local function countRow(name, y, picture, fill)
  return kit.bar(name) { x = 0, y = y, size = { 240, 36 }, color = fill, value = 0,
    image "Icon" { anchor = "left", x = -70, size = { 96, 40 }, sprite = art(picture), preserveAspect = true,
                   raycastTarget = false },
    text "Percentage" { anchor = "right", x = 125, size = { 110, 44 }, text = "0%", fontSize = 30, bold = true,
                        align = "center", color = ink, raycastTarget = false },
  }
end

return panel "PanelTaikoExpert" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false },
  -- The top band between the back and the pause buttons, level with them: the time, the title and the score bar.
  -- It ends where the start toast's band begins, so the toast hides none of it. What is tagged "PlayOnly" goes away
  -- under the result card.
  panel "Title" { tag = "PlayOnly", anchor = "top", y = -69, size = { 880, 90 },
    box "Slash" { anchor = "left", x = 100, size = { 200, 64 }, color = "#FFF6E5", radius = 24,
                  raycastTarget = false,
      text "RunTime" { anchor = "left", x = 8, size = { 80, 48 }, text = "0:0", fontSize = 30, align = "center",
                       color = ink, raycastTarget = false },
      text "Mark" { size = { 20, 48 }, text = "/", fontSize = 30, align = "center", color = ink,
                    raycastTarget = false },
      text "TotleTime" { anchor = "right", x = -8, size = { 80, 48 }, text = "0:0", fontSize = 30,
                         align = "center", color = ink, raycastTarget = false },
    },
    box "TitleCard" { x = 50, size = { 280, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false },
    text "TitleText" { x = 50, size = { 260, 56 }, text = "", fontSize = 32, bold = true, align = "center",
                       color = ink, raycastTarget = false },
  },
  panel "ScorePanel" { tag = "PlayOnly", anchor = "top", x = 320, y = -79, size = { 240, 70 },
    slider "Slider" { size = { 240, 44 }, color = "#00000000", interactable = false, maxValue = 30,
      fillRect = node "ScorePanel/Slider/FillArea/Fill",
      box "Track" { anchor = "stretch", color = "#FFF6E5", radius = 22, outline = 4, outlineColor = ink,
                    raycastTarget = false },
      panel "FillArea" { anchor = "stretch",
        image "Fill" { anchor = "stretch", sprite = art "fill_b", raycastTarget = false } },
      text "Score" { size = { 120, 44 }, text = "0", fontSize = 34, bold = true, align = "center",
                     color = ink, raycastTarget = false },
    },
  },
  -- The lane the notes scroll along; its left end is the judge circle.
  image "Lane" (at({ tag = "PlayOnly", x = 667, y = 130, size = { 1240, 150 }, sprite = art "lane", raycastTarget = false }, leftMiddle)),
  panel "BeatOriPos" (at({ x = 145, size = { 0, 0 } }, leftMiddle)),
  panel "Cycles" (at({ tag = "PlayOnly", x = 200, y = 130, size = { 150, 150 },
    image "CycleBG" { size = { 200, 200 }, sprite = art "judge_flash", raycastTarget = false },
    image "Ring" { size = { 150, 150 }, sprite = art "judge_ring", raycastTarget = false },
    text "ComboCount" { y = -104, size = { 200, 48 }, text = "", fontSize = 36, bold = true, align = "center",
                        color = ink, raycastTarget = false },
    image "BeatState" { x = 50, size = { 240, 96 }, sprite = art "label_perfect", raycastTarget = false,
      text "PerfectCombo" { anchor = "right", x = 112, size = { 112, 56 }, text = "", fontSize = 40, bold = true,
                            align = "center", color = ink, raycastTarget = false },
    },
  }, leftMiddle)),
  -- The drum: the centre for "Bass", the left rim for "Tone", the right side for "Slap".
  panel "Drum" { tag = "PlayOnly", y = -200, size = { 720, 330 },
    image "Body" { size = { 720, 330 }, sprite = art "drum_body", raycastTarget = false },
    panel "Parts" { size = { 720, 330 },
      image "ToneEdge" { x = -212, size = { 150, 220 }, sprite = art "part_tone" },
      image "BassFace" { size = { 260, 240 }, sprite = art "part_bass" },
      image "SlapSide" { x = 212, size = { 150, 220 }, sprite = art "part_slap" },
    },
  },
  image "Drummer" { tag = "PlayOnly", anchor = "bottomLeft", x = 120, y = 130, size = { 180, 210 }, sprite = sprite "kit/art/mascot",
                    preserveAspect = true, raycastTarget = false },
  -- A note as it is placed on the lane; copies come from the game pool.
  image "FlowItem" { size = { 110, 110 }, sprite = art "note_bass", raycastTarget = false,
    image "Glow" { size = { 130, 130 }, sprite = art "judge_flash", raycastTarget = false } },
  -- The result card stands between the host's back and pause buttons (each 104 wide, 80 in from the screen's sides),
  -- its counts and their shares well inside its edges.
  image "ResultPanel" { anchor = "stretch", color = "#3B3355AA",
    kit.card "Card" { size = { 900, 660 } },
    panel "BGs" { y = 250,
      image "PassBG" { size = { 840, 187 }, sprite = art "pass_bg", raycastTarget = false },
      image "NoPassBG" { size = { 840, 187 }, sprite = art "nopass_bg", raycastTarget = false },
    },
    text "TitleText" { y = 262, size = { 600, 56 }, text = "", fontSize = 40, bold = true, align = "center",
                       color = ink, raycastTarget = false },
    -- Below the title's cloud and its falling rain.
    panel "Score" { x = -290, y = 4, size = { 300, 300 },
      image "GradeBadge" { y = 40, size = { 200, 200 }, sprite = art "grade_d", raycastTarget = false },
      text "PassText" { y = -100, size = { 200, 60 }, text = "0", fontSize = 48, bold = true, align = "center",
                        color = ink, raycastTarget = false,
        text "Level" { x = 130, size = { 120, 60 }, text = "D", fontSize = 48, bold = true, align = "center",
                       color = "#FF7A6B", raycastTarget = false },
      },
    },
    panel "ResultScorePanel" { x = 100, y = 0, size = { 560, 340 },
      countRow("Perfect", 120, "label_perfect", "berry"),
      countRow("Great", 50, "label_great", "sky"),
      countRow("Good", -20, "label_good", "grass"),
      countRow("Miss", -90, "label_miss", "coral"),
      text "ComboIcon" { x = -60, y = -160, size = { 200, 48 }, text = "x", fontSize = 34, align = "center",
                         color = ink, raycastTarget = false,
    image "icon" { anchor = "left", size = { 48, 48 }, sprite = sprite "kit/art/icon_fire", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
      text "MaxCombo" { x = 70, y = -160, size = { 120, 48 }, text = "0", fontSize = 40, bold = true,
                        align = "center", color = ink, raycastTarget = false },
    },
    panel "Buttons" { y = -250, size = { 600, 110 },
      panel "PassBtns" { size = { 600, 110 },
        kit.button "RestartBtn" { x = -110, icon = "again", color = "sky" },
        kit.button "ContinueBtn" { x = 110, icon = "next", color = "grass" },
      },
      panel "NoPassBtns" { size = { 600, 110 },
        kit.button "RestartBtn" { icon = "again", color = "sun" },
      },
    },
  },
  script "TaikoExpert" {
    beatNotePrefab = node "FlowItem",
    spriteBass = art "note_bass", spriteTone = art "note_tone", spriteSlap = art "note_slap",
    spriteBassTone = art "note_bass_tone", spriteBassSlap = art "note_bass_slap", spriteToneSlap = art "note_tone_slap",
    spritePerfect = art "label_perfect", spriteGreat = art "label_great", spriteGood = art "label_good",
    spriteMiss = art "label_miss",
    spriteB = art "fill_b", spriteA = art "fill_a", spriteS = art "fill_s", spriteSS = art "fill_ss",
    spriteSSS = art "fill_sss",
    gradeBadges = { art "grade_d", art "grade_c", art "grade_b", art "grade_a", art "grade_s", art "grade_ss",
                    art "grade_sss" },
    audioClipBass = audio "mp3/Game/Taiko/bass", audioClipTone = audio "mp3/Game/Taiko/tone",
    audioClipSlap = audio "mp3/Game/Taiko/slap",
  },
}
