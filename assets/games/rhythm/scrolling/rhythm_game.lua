-- The scrolling notes: the notes float in from the right along the light path to the judge ring at the volcano's
-- foot; the child taps anywhere as each one reaches the ring. Before the first play the volcano erupts and its
-- fireball lights the ring. The panel at the end counts the good and the missed notes; the lane, the ring and the
-- band (`PlayOnly`) wait under it and under the host's card.
local art = function(name) return sprite("games/rhythm/scrolling/art/" .. name) end
local taikoArt = function(name) return sprite("games/rhythm/taiko/art/" .. name) end
local ink = "#3B3355"
local leftMiddle = { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 } }
-- The crater, where the intro's cloud, flames and fireball start.
local crater = { anchorMin = { 0.5, 0.5733 }, anchorMax = { 0.5, 0.5733 } }
-- The sheet under the notes, from the screen's left: its centre and width.
local lane = { x = 577, width = 1060 }
local function at(fields, anchors)
  for k, v in pairs(anchors) do fields[k] = v end
  return fields
end

-- One count of the result panel: its badge and the number of notes.
local function countRow(name, y, badge)
  return panel(name) { x = 0, y = y, size = { 420, 90 },
    image "Icon" { x = -90, size = { 90, 90 }, sprite = art(badge), preserveAspect = true, raycastTarget = false },
    text "Percentage" { x = 120, size = { 160, 70 }, text = "0", fontSize = 52, bold = true, align = "center",
                        color = ink, raycastTarget = false },
  }
end

return panel "PanelRhythmGame" {
  size = { 1334, 750 },
  script "CanvasGroup" {},
  image "BG" { anchor = "stretch", sprite = art "volcano_backdrop", raycastTarget = false,
    image "cloud" (at({ tag = "PlayOnly", size = { 0, 0 }, sprite = art "smoke_cloud", raycastTarget = false }, crater)),
    image "flames" (at({ size = { 240, 160 }, sprite = art "lava_flames", raycastTarget = false }, crater)),
    image "fire" (at({ size = { 0, 0 }, sprite = art "fire_ball", raycastTarget = false }, crater)),
    image "Metronome" { tag = "PlayOnly", anchor = "bottomRight", x = -140, y = 250, size = { 120, 150 }, sprite = art "metronome_body",
                        raycastTarget = false },
    image "fireBar" { tag = "PlayOnly", anchor = "bottomRight", x = -200, y = 262, pivot = { 0.5, 0.05 }, size = { 50, 183 },
                      sprite = art "fire_bar", raycastTarget = false },
    image "point" (at({ tag = "PlayOnly", x = 230, y = 0, size = { 44, 44 }, sprite = art "judge_point",
                        raycastTarget = false }, leftMiddle)),
  },
  -- The band along the grass: the time, the title and the score bar, leaving the sky to the eruption.
  panel "Title" { tag = "PlayOnly", anchor = "bottom", x = -180, y = 56, size = { 640, 80 },
    box "Slash" { x = -210, size = { 200, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false,
      text "RunTime" { anchor = "left", x = 8, size = { 80, 48 }, text = "0:0", fontSize = 30, align = "center",
                       color = ink, raycastTarget = false },
      text "Mark" { size = { 20, 48 }, text = "/", fontSize = 30, align = "center", color = ink, raycastTarget = false },
      text "TotleTime" { anchor = "right", x = -8, size = { 80, 48 }, text = "0:0", fontSize = 30, align = "center",
                         color = ink, raycastTarget = false },
    },
    box "TitleCard" { x = 110, size = { 400, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false },
    text "TitleText" { x = 110, size = { 380, 56 }, text = "", fontSize = 30, bold = true, align = "center",
                       color = ink, raycastTarget = false },
  },
  panel "ScorePanel" { tag = "PlayOnly", anchor = "bottom", x = 320, y = 56, size = { 260, 70 },
    slider "Slider" { size = { 240, 44 }, color = "#00000000", interactable = false, maxValue = 30,
      fillRect = node "ScorePanel/Slider/FillArea/Fill",
      box "Track" { anchor = "stretch", color = "#FFF6E5", radius = 22, outline = 4, outlineColor = ink,
                    raycastTarget = false },
      panel "FillArea" { anchor = "stretch",
        image "Fill" { anchor = "stretch", sprite = taikoArt "fill_b", raycastTarget = false } },
    },
    panel "bg" { size = { 240, 44 },
      text "Text" { size = { 140, 44 }, text = "0", fontSize = 34, bold = true, align = "center", color = ink,
                    raycastTarget = false },
    },
  },
  -- A sheet under the notes, stems and all, so that they read clearly where they pass over the volcano; it ends
  -- short of the metronome and its fire bar, which stay in sight.
  box "Lane" (at({ tag = "PlayOnly", x = lane.x, y = -62, size = { lane.width, 250 }, color = "#FFF6E5E0", radius = 40,
                  raycastTarget = false }, leftMiddle)),
  -- The path the notes float along, on the sheet from end to end; its left end is the judge ring.
  image "Path" (at({ tag = "PlayOnly", x = lane.x, y = -115, size = { lane.width, 120 }, sprite = art "light_path",
                    raycastTarget = false }, leftMiddle)),
  -- The notes show only over the sheet: one that has passed the ring leaves at its left edge, and one still to
  -- come enters at its right.
  panel "NoteClip" { tag = "PlayOnly", anchor = "stretch",
    script "RectMask2D" { padding = { lane.x - lane.width / 2, 0, 1334 - lane.x - lane.width / 2, 0 } },
    panel "BeatOriPos" (at({ x = 180, size = { 0, 0 } }, leftMiddle)),
  },
  -- The judge circles: the ring sits at the height of the note heads, which ride above the group's own point.
  panel "Cycles" (at({ tag = "PlayOnly", x = 230, y = -220, size = { 170, 170 },
    image "Cycle" { y = 105, size = { 170, 170 }, sprite = art "judge_ring", raycastTarget = false,
      image "Cycle (1)" { x = -70, y = 0, size = { 40, 40 }, sprite = art "spark", raycastTarget = false },
      image "Cycle (2)" { x = 70, y = 0, size = { 34, 34 }, sprite = art "spark", raycastTarget = false },
    },
    -- In the gap between the ring and the time under it.
    text "ComboCount" { y = 0, size = { 200, 40 }, text = "", fontSize = 32, bold = true, align = "center",
                        color = ink, raycastTarget = false },
    image "BeatState" { x = 50, size = { 110, 110 }, sprite = art "badge_good", raycastTarget = false,
      text "PerfectCombo" { anchor = "right", x = 100, size = { 100, 48 }, text = "", fontSize = 32, bold = true,
                            align = "center", color = ink, raycastTarget = false },
    },
  }, leftMiddle)),
  -- A note as it is placed on the path; copies come from the game pool. "fire" shows it crying once missed.
  image "FlowItem" { size = { 100, 380 }, sprite = art "note_four", raycastTarget = false,
    image "fire" { size = { 100, 380 }, sprite = art "note_four_cry", raycastTarget = false },
    image "Miss" { y = 200, size = { 60, 60 }, sprite = art "judge_point", raycastTarget = false },
  },
  -- Taps anywhere on the play area are the child's beats.
  image "TapArea" { tag = "PlayOnly", anchor = "stretch", color = "#00000000" },
  image "ResultPanel" { anchor = "stretch", color = "#3B3355AA",
    kit.card "Card" { size = { 900, 640 } },
    panel "BGs" { y = 230,
      -- Each look brings its mascot: cheering when passed, cheering the child on when not.
      image "PassBG" { size = { 820, 182 }, sprite = taikoArt "pass_bg", raycastTarget = false,
        image "Mascot" { x = -230, y = -180, size = { 180, 180 }, sprite = sprite "kit/art/mascot_cheer",
                         preserveAspect = true, raycastTarget = false } },
      image "NoPassBG" { size = { 820, 182 }, sprite = taikoArt "nopass_bg", raycastTarget = false,
        image "Mascot" { x = -230, y = -180, size = { 180, 180 }, sprite = sprite "kit/art/mascot_try",
                         preserveAspect = true, raycastTarget = false } },
    },
    text "TitleText" { y = 238, size = { 600, 56 }, text = "", fontSize = 40, bold = true, align = "center",
                       color = ink, raycastTarget = false },
    panel "Score" { x = -230, y = 10, size = { 300, 260 },
      text "PassText" { y = -100, size = { 220, 64 }, text = "0", fontSize = 52, bold = true, align = "center",
                        color = "#FF7A6B", raycastTarget = false },
    },
    panel "ResultScorePanel" { x = 170, y = 10, size = { 460, 260 },
      countRow("Good", 60, "badge_good"),
      countRow("Miss", -60, "badge_miss"),
    },
    panel "Buttons" { y = -220, size = { 600, 110 },
      panel "PassBtns" { size = { 600, 110 },
        kit.button "RestartBtn" { x = -110, icon = "again", color = "sky" },
        kit.button "ContinueBtn" { x = 110, icon = "next", color = "grass" },
      },
      panel "NoPassBtns" { size = { 600, 110 },
        kit.button "RestartBtn" { x = -110, icon = "again", color = "sun" },
        kit.button "ContinueBtn" { x = 110, icon = "next", color = "grass" },
      },
    },
  },
  script "RhythmGame" {
    beatNotePrefab = node "FlowItem",
    Empty_Four = art "rest_four", Empty_Two = art "rest_two", Empty_All = art "rest_all",
    All = art "note_all", Two = art "note_two", Two_Dot = art "note_two_dot", Four = art "note_four",
    Eight_Single = art "note_eight_single", Eight_Mult_L = art "note_eight_l", Eight_Mult_M = art "note_eight_m",
    Eight_Mult_R = art "note_eight_r",
    All_Cry = art "note_all_cry", Two_Cry = art "note_two_cry", Two_Dot_Cry = art "note_two_dot_cry",
    Four_Cry = art "note_four_cry", Eight_Single_Cry = art "note_eight_single_cry",
    Eight_Mult_L_Cry = art "note_eight_l_cry", Eight_Mult_M_Cry = art "note_eight_m_cry",
    Eight_Mult_R_Cry = art "note_eight_r_cry",
    spriteGood = art "badge_good", spriteMiss = art "badge_miss",
    eruptionClip = audio "mp3/Game/RhythmGame/VulcanianEruption",
  },
}
