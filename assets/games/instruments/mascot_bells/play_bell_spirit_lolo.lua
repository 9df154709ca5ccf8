-- Lolo's bells: Lolo the owl plays a measure behind the curtain, then the child rings it back on the bells (or on
-- the little keyboard). Node names are the game's contract: "BG/Image_Lolo", "BG/Image_Score",
-- "BG/Title_Score/Text_Score", "BG/Title_Score/Btn_RePlay", "BG/Piano", "BG/Image_Mask", "BG/Image_CountDown/Image",
-- "BG/Image_Progress" (its first child is the step every measure copies), "BG/Item_Clocks" (a bell a child, named by
-- its number, its tip first), "BG/EffectList" (the petals).
local art = function(name) return sprite("games/instruments/mascot_bells/art/" .. name) end
local voice = function(name) return audio("games/instruments/mascot_bells/sounds/" .. name) end

-- The answers stand in the lower right; Lolo stands to their left.
local answerX, answerY = 110, -140
local bellGap = 124

local bells = {}
for n = 1, 8 do
  bells[#bells + 1] = image(tostring(n)) {
    x = (n - 4.5) * bellGap, size = { 122, 146 }, sprite = art("bell_" .. n), preserveAspect = true,
    image "tip" { y = 120, size = { 88, 88 }, sprite = art "bell_tip", preserveAspect = true, raycastTarget = false,
                  active = false },
    -- The bell's number, as on the score: high Do is the 1 with a dot above.
    text "number" { y = -17, size = { 60, 44 }, text = n == 8 and "1" or tostring(n), fontSize = 32, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false },
  }
end

local petals = {}
for i = 1, 10 do
  petals[#petals + 1] = image("petal" .. i) { size = { 52, 52 }, sprite = art "petal", raycastTarget = false }
end

return panel "PlayBellSpiritLolo" {
  anchor = "stretch",
  panel "BG" {
    anchor = "stretch",
    kit.backdrop "stage",
    -- The points and the button that plays the measure again.
    kit.card "Title_Score" {
      tag = "PlayOnly",
      y = 300, size = { 380, 112 }, color = "#FFF6E5", radius = 40,
      image "star" { x = -130, size = { 76, 76 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                     raycastTarget = false },
      text "Text_Score" { x = -20, size = { 130, 80 }, text = "0", fontSize = 52, bold = true, align = "center",
                          color = "#3B3355", raycastTarget = false },
      panel "Btn_RePlay" {
        x = 118, size = { 100, 100 },
        image "Image" { size = { 100, 100 }, sprite = sprite "kit/art/icon_speaker", preserveAspect = true },
      },
    },
    -- One little bell a measure: waiting, now, done.
    panel "Image_Progress" {
      anchor = "top", y = -172, size = { 330, 60 },
      script "HorizontalLayoutGroup" { spacing = 0, childAlignment = 4, childControlWidth = false,
                                       childControlHeight = false, childForceExpandWidth = false,
                                       childForceExpandHeight = false, padding = { 5, 5, 0, 0 } },
      panel "Item" {
        size = { 64, 60 },
        image "Image_prgoress" { x = 32, size = { 40, 12 }, sprite = art "step_bar", raycastTarget = false },
        image "Image_Idel" { size = { 48, 48 }, sprite = art "step_idle", raycastTarget = false },
        image "Image_Ready" { size = { 56, 56 }, sprite = art "step_ready", raycastTarget = false, active = false },
        image "Image_Correct" { size = { 52, 52 }, sprite = art "step_done", raycastTarget = false, active = false },
      },
    },
    image "Image_Lolo" {
      tag = "PlayOnly", x = -520, y = -90, size = { 250, 268 }, sprite = art "lolo", preserveAspect = true, raycastTarget = false,
      script "ImageAnimation" { FramePerSecond = 6 },
    },
    image "Image_Score" {
      x = -520, y = 110, size = { 130, 130 }, sprite = art "score_star", preserveAspect = true,
      raycastTarget = false, active = false,
      text "plus" { y = -4, size = { 100, 50 }, text = "+10", fontSize = 36, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
    -- The bells and the keyboard the child answers on are the play's own: they wait under the end card.
    panel "Item_Clocks" { tag = "PlayOnly", x = answerX, y = answerY - 20, size = { 8 * bellGap, 160 }, bells },
    panel "Piano" {
      tag = "PlayOnly", x = answerX, y = answerY - 40, size = { 760, 280 }, active = false,
      panel "Keys" {
        anchor = "bottom", pivot = { 0.5, 0 }, size = { 760, 280 },
        image "whiteKey" {
          pivot = { 0.5, 1 }, size = { 88, 270 }, sprite = art "white_key",
          script "Button" { transition = 0 },
          text "name" { anchor = "bottom", y = 62, size = { 84, 40 }, text = "do", fontSize = 30, bold = true,
                        align = "center", color = "#464646", raycastTarget = false },
          text "type" { anchor = "bottom", y = 28, size = { 84, 30 }, text = "", fontSize = 24, align = "center",
                        color = "#9B7EDE", raycastTarget = false },
          text "test" { anchor = "top", y = -20, size = { 84, 30 }, text = "", fontSize = 24, align = "center",
                        color = "#3B3355", raycastTarget = false },
        },
        -- A black key stands at the white key before it; its picture lies over the gap to the next one.
        image "blackKey" {
          pivot = { -0.38, 1 }, size = { 56, 168 }, sprite = art "black_key",
          script "Button" { transition = 0 },
          text "test" { anchor = "top", y = -20, size = { 56, 30 }, text = "", fontSize = 24, align = "center",
                        color = "#FFFFFF", raycastTarget = false },
        },
      },
      script "MyKeyBoardManager" { whiteKey = node "BG/Piano/Keys/whiteKey", blackKey = node "BG/Piano/Keys/blackKey" },
    },
    -- The curtain Lolo plays behind; it covers the answers and takes their taps.
    image "Image_Mask" { x = answerX, y = answerY - 10, size = { 1030, 344 }, sprite = art "curtain" },
    panel "Image_CountDown" { active = false,
      image "Image" { size = { 200, 200 }, sprite = sprite "kit/art/icon_clock", raycastTarget = false },
    },
    panel "EffectList" { x = answerX, y = answerY, size = { 10, 10 }, petals },
  },
  script "AnimationController" {},
  script "SpriteGetter" {
    List_SpriteCatch = { asset("spriteatlas", "games/instruments/mascot_bells/art/lolo_frames") },
    List_Pack = { voice "youTurn", voice "YouAreGreat", voice "ThinkAgain", voice "TryAgain", voice "ComeOn",
                  voice "loloWaitForClock", voice "loloWaitForPiano" },
  },
  script "PlayBellSpiritLolo" {},
}
