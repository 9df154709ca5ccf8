-- The dancing people (type 43): the notes scroll along the lane to the judge circle on the left, each the picture
-- of a move; the child taps the button of that move as it arrives, and the dancer on her stage does it.
local art = function(name) return sprite("games/dance/art/" .. name) end
local moves = function(name) return sprite("games/percussion/art/" .. name) end
local taiko = function(name) return sprite("games/rhythm/taiko/art/" .. name) end
local sound = function(name) return audio("games/percussion/sounds/" .. name) end
local ink = "#3B3355"
local leftMiddle = { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 } }
local function at(fields, anchors)
  for k, v in pairs(anchors) do fields[k] = v end
  return fields
end

-- A move's button: its picture, big enough for a small hand, and a short word under it.
local function moveButton(name, x, picture, word)
  return image(name) { x = x, size = { 170, 190 }, color = "#00000000",
    box "Face" { anchor = "stretch", color = "#FFF6E5", radius = 30, outline = 4, outlineColor = "#3B335522",
                 raycastTarget = false },
    image "Picture" { anchor = "top", y = -10, size = { 140, 140 }, sprite = picture, preserveAspect = true,
                      raycastTarget = false },
    text "Word" { anchor = "bottom", y = 8, size = { 160, 34 }, text = word, fontSize = 26, bold = true,
                  align = "center", color = ink, raycastTarget = false },
  }
end

local idle, clap, legs, stomp = moves "dancer_idle", moves "dancer_clap", moves "dancer_legs", moves "dancer_stomp"
local snap = art "dancer_snap"

return panel "DancePeopleGamePanel" {
  size = { 1334, 750 },
  image "Backdrop" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false },
  -- What belongs to the play alone (the clock, the lane and its notes, the judge circle, the move buttons) waits
  -- under the end card; the dancer stays on her stage.
  -- The clock, the title and the points stand high, level with the way back, so that the judgement that rises
  -- from the judge circle, and its count of Perfects, stay clear of them.
  panel "Title" { tag = "PlayOnly", anchor = "top", y = -70, size = { 640, 90 },
    box "Clock" { anchor = "left", x = 0, size = { 200, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false },
    -- The time played and the song's length, read as one: "00:06 / 0:15".
    text "RunTime" { anchor = "left", x = 6, size = { 90, 48 }, text = "00:00", fontSize = 28, align = "center",
                     color = ink, raycastTarget = false },
    text "Mark" { anchor = "left", x = 96, size = { 20, 48 }, text = "/", fontSize = 28, align = "center",
                  color = ink, raycastTarget = false },
    text "TotleTime" { anchor = "left", x = 116, size = { 78, 48 }, text = "0:0", fontSize = 28, align = "center",
                       color = ink, raycastTarget = false },
    box "TitleCard" { x = 60, size = { 300, 64 }, color = "#FFF6E5", radius = 24, raycastTarget = false },
    text "TitleText" { x = 60, size = { 280, 56 }, text = "", fontSize = 32, bold = true, align = "center",
                       color = ink, raycastTarget = false },
  },
  panel "ScorePanel" { tag = "PlayOnly", anchor = "top", x = 330, y = -70, size = { 200, 70 },
    image "Grade" { anchor = "stretch", sprite = taiko "fill_b", raycastTarget = false },
    text "Score" { anchor = "stretch", text = "0", fontSize = 34, bold = true, align = "center", color = ink,
                   raycastTarget = false },
  },
  -- The dancer on her stage. The light of five Perfects in a row shines behind her and its flowers burst beside
  -- her, so that she stays in full view; the stage comes first, so that she stands on it,
  -- and all of it before the lane, whose combo count stands in the light.
  panel "GrilPos" { tag = "PlayOnly", anchor = "bottomLeft", x = 70, y = 20, size = { 300, 330 },
    image "Stage" { anchor = "bottom", y = 0, size = { 300, 60 }, sprite = moves "stage", raycastTarget = false,
      image "LightImage" { y = 180, size = { 300, 320 }, sprite = moves "stage_light", raycastTarget = false },
      panel "BlowFlowerEffect" { size = { 0, 0 },
        image "Left" { x = -118, y = 200, size = { 84, 84 }, sprite = moves "flower", preserveAspect = true,
                       raycastTarget = false },
        image "Right" { x = 118, y = 236, size = { 84, 84 }, sprite = moves "flower", preserveAspect = true,
                        raycastTarget = false },
      },
    },
    image "Dancer" { anchor = "top", y = 0, size = { 220, 293 }, sprite = idle, preserveAspect = true,
                     raycastTarget = false,
      script "DancePeopleGameSpriteAnimation" {
        _spritesList = { idle, clap, clap, idle, legs, legs, idle, stomp, stomp, idle, snap, snap, idle },
        _nowFrameIndex = 12,
      },
    },
  },
  -- The lane the notes scroll along; its left end is the judge circle.
  image "Lane" (at({ tag = "PlayOnly", x = 667, y = 90, size = { 1240, 150 }, sprite = taiko "lane", raycastTarget = false }, leftMiddle)),
  panel "BeatOriPos" (at({ tag = "PlayOnly", x = 145, size = { 0, 0 } }, leftMiddle)),
  panel "Cycles" (at({ tag = "PlayOnly", x = 200, y = 90, size = { 150, 150 },
    image "CycleBG" { size = { 200, 200 }, sprite = taiko "judge_flash", raycastTarget = false },
    image "Ring" { size = { 150, 150 }, sprite = taiko "judge_ring", raycastTarget = false },
    text "ComboCount" { y = -104, size = { 200, 48 }, text = "", fontSize = 36, bold = true, align = "center",
                        color = ink, raycastTarget = false },
    -- Right of the circle, so that as it rises it passes clear of the way back in the corner.
    image "BeatState" { x = 120, size = { 240, 96 }, sprite = taiko "label_perfect", raycastTarget = false,
      text "PerfectCombo" { anchor = "right", x = 112, size = { 112, 56 }, text = "", fontSize = 40, bold = true,
                            align = "center", color = ink, raycastTarget = false },
    },
  }, leftMiddle)),
  panel "Buttons" { tag = "PlayOnly", anchor = "bottomRight", x = -60, y = 150, size = { 780, 190 },
    moveButton("Clap", -300, moves "button_clap", "拍手"),
    moveButton("Snap", -100, art "button_snap", "响指"),
    moveButton("ShootmLegs", 100, moves "button_legs", "踢腿"),
    moveButton("Stomp", 300, moves "button_foot", "跺脚"),
  },
  -- A note as it is placed on the lane; copies come from the game pool.
  image "DancePeopleGameBeatNote" { size = { 110, 110 }, sprite = moves "button_clap", raycastTarget = false,
    image "Glow" { size = { 130, 130 }, sprite = taiko "judge_flash", raycastTarget = false } },
  -- Shown only in the stand-alone mode: the play's counts and grade, to play again or go on.
  image "ResultPanel" { anchor = "stretch", color = "#3B3355AA",
    kit.card "Card" { size = { 900, 600 } },
    panel "BGs" { y = 220,
      image "PassBG" { size = { 820, 180 }, sprite = taiko "pass_bg", raycastTarget = false },
      image "NoPassBG" { size = { 820, 180 }, sprite = taiko "nopass_bg", raycastTarget = false },
    },
    panel "Score" { x = -250, y = 10, size = { 300, 200 },
      text "PassText" { y = 30, size = { 200, 70 }, text = "0", fontSize = 56, bold = true, align = "center",
                        color = ink, raycastTarget = false },
      text "Level" { y = -50, size = { 200, 70 }, text = "D", fontSize = 56, bold = true, align = "center",
                     color = "#FF7A6B", raycastTarget = false },
    },
    panel "Counts" { x = 170, y = 10, size = { 400, 280 },
      text "Perfect" { y = 105, size = { 300, 44 }, text = "0%", fontSize = 30, align = "center", color = "#9B7EDE",
                       raycastTarget = false },
      text "Great" { y = 50, size = { 300, 44 }, text = "0%", fontSize = 30, align = "center", color = "#3E8DBA",
                     raycastTarget = false },
      text "Good" { y = -5, size = { 300, 44 }, text = "0%", fontSize = 30, align = "center", color = "#3C9A55",
                    raycastTarget = false },
      text "Miss" { y = -60, size = { 300, 44 }, text = "0%", fontSize = 30, align = "center", color = "#D9534F",
                    raycastTarget = false },
      text "MaxCombo" { y = -115, size = { 300, 44 }, text = "0", fontSize = 30, bold = true, align = "center",
                        color = ink, raycastTarget = false },
    },
    panel "Buttons" { y = -220, size = { 600, 110 },
      panel "PassBtns" { size = { 600, 110 },
        panel "Btns" { size = { 600, 110 },
          kit.button "RestartBtn" { x = -110, icon = "again", color = "sky" },
          kit.button "ContinueBtn" { x = 110, icon = "next", color = "grass" },
        },
      },
      panel "NoPassBtns" { size = { 600, 110 },
        kit.button "RestartBtn" { icon = "again", color = "sun" },
      },
    },
  },
  script "DancePeopleGameMain" {
    beatNotePrefab = node "DancePeopleGameBeatNote",
    clapSprite = moves "button_clap", snapSprite = art "button_snap", shootmLegsSprite = moves "button_legs",
    stompSprite = moves "button_foot",
    perfectSprite = taiko "label_perfect", greatSprite = taiko "label_great", goodSprite = taiko "label_good",
    missSprite = taiko "label_miss",
    bSprite = taiko "fill_b", aSprite = taiko "fill_a", sSprite = taiko "fill_s", ssSprite = taiko "fill_ss",
    sssSprite = taiko "fill_sss",
    stompAudioClip = sound "stomp", shootmLegsAudioClip = sound "shootmLegs", clapAudioClip = sound "clap",
    snapAudioClip = audio "games/dance/sounds/snap", wrongClip = sound "wrong",
  },
}
