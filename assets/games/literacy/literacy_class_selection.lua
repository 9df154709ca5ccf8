-- The literacy choice quiz: the question's picture on a card (or a plain card without one), its sound button, two
-- picture options and the pulsing OK button. Node names are the game's contract: each option under "choices" has
-- its card picture, a toggle, a child "Image" (the chosen frame), "mask/Image" (the option's picture) and the marks
-- "right" and "wrong" that a judged answer shows.
local art = function(name) return sprite("games/literacy/art/" .. name) end

local function option(name, x)
  return image(name) {
    x = x, size = { 300, 280 }, sprite = art "option_card",
    image "Image" { anchor = "stretch", sprite = art "option_chosen", raycastTarget = false },
    panel "mask" { anchor = "stretch", size = { -60, -60 }, script "RectMask2D" {},
      image "Image" { anchor = "stretch", preserveAspect = true, raycastTarget = false,
                      script "AspectRatioFitter" { aspectMode = 3, aspectRatio = 1 } } },
    -- Right or wrong, put on an option once its answer is judged.
    image "right" { anchor = "topRight", x = 16, y = 16, size = { 72, 72 }, sprite = sprite "kit/art/mark_right",
                    preserveAspect = true, raycastTarget = false, active = false },
    image "wrong" { anchor = "topRight", x = 16, y = 16, size = { 72, 72 }, sprite = sprite "kit/art/mark_wrong",
                    preserveAspect = true, raycastTarget = false, active = false },
    script "Toggle" {},
  }
end

return panel "GAnswer_LiteracyClassSelection" {
  anchor = "stretch",
  kit.backdrop "backdrop" { picture = "room" },
  kit.card "question" { tag = "PlayOnly", y = 140, size = { 720, 340 }, color = "paper",
    image "bg2Image" { anchor = "stretch", size = { -20, -10 }, sprite = art "question_plain", raycastTarget = false },
    image "bgImage" { anchor = "stretch", size = { -30, -30 }, preserveAspect = true, raycastTarget = false,
                      active = false, script "AspectRatioFitter" { aspectMode = 3, aspectRatio = 2 } },
  },
  kit.button "audioBtn" { tag = "PlayOnly", x = -500, y = 10, size = { 130, 130 }, icon = "speaker", label = "",
    image "tip" { x = 50, y = 50, size = { 48, 48 }, sprite = sprite "kit/art/icon_tap", preserveAspect = true,
                  raycastTarget = false },
  },
  -- Whether the question's sound is on; it has no picture of its own.
  panel "audioToggle" { size = { 10, 10 }, script "Toggle" {} },
  -- One group: choosing an option turns the other off, so that only the choice OK judges shows as chosen.
  panel "choices" {
    tag = "PlayOnly", y = -200, size = { 700, 280 }, script "ToggleGroup" { allowSwitchOff = true },
    option("A", -175),
    option("B", 175),
  },
  kit.button "okBtn" { tag = "PlayOnly", x = 500, y = -200, size = { 210, 120 }, icon = "check", label = "好了", color = "grass" },
  script "LiteracyClassSelection" {
    choiceParent = node "choices",
    bgImage = node "question/bgImage",
    bg2Image = node "question/bg2Image",
    audioBtn = node "audioBtn",
    audioToggle = node "audioToggle",
    okBtn = node "okBtn",
    rightAudioClip = audio "games/literacy/sounds/right",
    errorAudioClip = audio "games/literacy/sounds/wrong",
  },
}
