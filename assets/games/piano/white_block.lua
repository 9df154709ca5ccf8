-- White tiles: a board of four lanes in the middle that scrolls down, the start tile at its foot, the score above
-- and the board's position on a bar at the side. Node names are the game's contract: "WhiteBlockBeatParent" (the
-- board, which takes the taps), "LineParent", "ButtonParent/PlayBtn" and "ButtonParent/Restart", "Slider",
-- "ScoreBg/ScoreText", "EffectParent/EffectBGImage".
local art = function(name) return sprite("games/piano/art/" .. name) end
local ink = "#3B3355"

return panel "GRhythm_WhiteBlock" {
  size = { 1334, 750 },
  kit.backdrop "night" { picture = "stage", anchor = "stretch" },
  panel "BeatParent" { anchor = "stretch" },
  -- The board, its lanes, the start tile, the restart and the piano sign are the play: they wait under the host's
  -- end card.
  box "BoardBg" { tag = "PlayOnly", anchor = "bottom", size = { 484, 750 }, color = "#FFF6E5", radius = 0,
                  raycastTarget = false },
  panel "LineParent" { tag = "PlayOnly", anchor = "bottom", size = { 480, 750 } },
  panel "WhiteBlockBeatParent" { tag = "PlayOnly", anchor = "bottom", y = 500, size = { 480, 0 },
    script "BlockTouchControl" { bgSprite = art "tile_tapped" } },
  panel "EffectParent" { anchor = "stretch",
    image "TextImage" { size = { 10, 10 }, color = "#00000000", raycastTarget = false },
    image "EffectBGImage" { anchor = "stretch", color = "#FFFFFF33", raycastTarget = false },
  },
  image "Star1" { tag = "PlayOnly", anchor = "left", x = 170, y = 40, size = { 120, 120 }, sprite = sprite "game_kit/art/star_on",
                  raycastTarget = false },
  image "Star2" { tag = "PlayOnly", anchor = "right", x = -130, y = -120, size = { 90, 90 }, sprite = sprite "game_kit/art/star_on",
                  raycastTarget = false },
  image "Piano" { tag = "PlayOnly", anchor = "left", x = 80, y = -190, size = { 300, 183 }, sprite = art "mic_piano",
                  preserveAspect = true, raycastTarget = false },
  panel "ButtonParent" { tag = "PlayOnly", anchor = "stretch",
    -- The start tile takes the height of the first beat: its face is drawn to any size, its arrow keeps its shape.
    button "PlayBtn" { anchor = "bottom", x = -60, size = { 120, 120 }, color = "#FFFFFF00",
      box "face" { anchor = "stretch", color = "#FF7A6B", radius = 18, outline = 5, outlineColor = ink,
                   raycastTarget = false },
      image "arrow" { y = 22, size = { 48, 56 }, sprite = art "tile_play", preserveAspect = true, raycastTarget = false },
      text "Text" { anchor = "stretchX", y = -34, size = { 0, 40 }, text = "开始", fontSize = 30, bold = true,
                    align = "center", color = "#FFFFFF", raycastTarget = false },
    },
    kit.button "Restart" { icon = "again", anchor = "bottomRight", x = -60, y = 40, color = "sky" },
  },
  -- How far the board has come; while it stands still, the child can slide it back and forth.
  -- A finger-wide bar: the thin track shows how far the board has come; while it stands still, the child can
  -- slide it back and forth.
  slider "Slider" { anchor = "right", x = -200, y = 20, size = { 88, 420 }, direction = 2, color = "#00000000",
    fillRect = node "SliderFill",
    box "track" { anchor = "stretchY", size = { 28, 0 }, color = "#3B335526", radius = 14, raycastTarget = false },
    panel "fillArea" { anchor = "stretchY", size = { 28, 0 },
      box "SliderFill" { anchor = "stretch", color = "#7BD389", radius = 14, raycastTarget = false } },
  },
  -- Clear under the way back above it.
  box "ScoreBg" { tag = "PlayOnly", anchor = "left", x = 60, y = 160, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
    text "ScoreText" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                       color = ink, raycastTarget = false },
    image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                   preserveAspect = true, raycastTarget = false },
  },
  script "WhiteBlockGameObjectPool" {},
  script "WhiteBlockGameManager" { whiteblockNoteSprite = art "tile", gradientBGSpeite = art "tile_hold" },
}
