-- The card answer game: the pile of cards in the middle, the marks and swipe arrows beside it (left: the answer
-- fits, right: it does not), the message and its button on the left, and in the homework layout the score, the time
-- and the card counter on the right. Node names are the game's contract: "BGImg/class" and "BGImg/work" hold the
-- stages, "BGImg/work/ScoreBGImg/ScoreImg" the score's digits, "BGImg/promptImg" the message button.
local art = function(name) return sprite("games/cards/art/" .. name) end
local ink = "#3B3355"

local function stat(name, y, icon, child)
  return kit.card(name) {
    x = 540, y = y, size = { 210, 88 }, color = "#FFF6E5",
    image "icon" { anchor = "left", x = 46, size = { 56, 56 }, sprite = sprite("kit/art/icon_" .. icon),
                   preserveAspect = true, raycastTarget = false },
    child,
  }
end

local digits = {}
for d = 0, 9 do digits[#digits + 1] = art("digit_" .. d) end

return panel "CardGame" {
  anchor = "stretch",
  kit.backdrop "room",
  image "BGImg" {
    anchor = "stretch", color = "#FFFFFF00", raycastTarget = false,
    panel "pivot" { y = -30, size = { 340, 430 } },
    panel "class" { anchor = "stretch", active = false },
    panel "work" {
      anchor = "stretch", active = false,
      stat("ScoreBGImg", 130, "star",
           row "ScoreImg" { anchor = "stretch", x = 30, size = { -80, -16 }, childAlignment = 4, spacing = 2,
                            childControlWidth = false, childControlHeight = false,
                            image "0" { size = { 44, 66 }, sprite = art "digit_0", preserveAspect = true,
                                        raycastTarget = false } }),
      stat("TimeImg", 20, "clock",
           text "Text" { anchor = "stretch", x = 30, size = { -80, 0 }, text = "00", fontSize = 36, bold = true,
                         align = "center", color = ink, raycastTarget = false }),
      stat("CustomImg", -90, "list",
           text "Text" { anchor = "stretch", x = 30, size = { -80, 0 }, text = "1/1", fontSize = 36, bold = true,
                         align = "center", color = ink, raycastTarget = false }),
    },
    image "hintLeft" { x = -320, y = -140, size = { 170, 120 }, sprite = art "hint_left", raycastTarget = false },
    image "hintRight" { x = 320, y = -140, size = { 170, 120 }, sprite = art "hint_right", raycastTarget = false },
    image "leftImg" { x = -320, y = 60, size = { 130, 130 }, sprite = sprite "kit/art/mark_right", active = false,
                      raycastTarget = false },
    image "rightImg" { x = 320, y = 60, size = { 130, 130 }, sprite = sprite "kit/art/mark_wrong", active = false,
                       raycastTarget = false },
    text "promptText" { x = -530, y = 110, size = { 250, 110 }, text = "", fontSize = 34, bold = true,
                        align = "center", color = ink, active = false, raycastTarget = false },
    button "promptImg" { x = -530, y = -40, size = { 150, 150 }, sprite = art "konw", active = false },
    image "mousePos" { size = { 44, 44 }, sprite = art "pointer", active = false, raycastTarget = false },
  },
  script "AudioSource" {},
  script "CardGameController" {
    digits = digits,
    smileface_g = art "smileface_g", tearface = art "tearface", konw = art "konw",
    card_nm = art "card_nm", card_correct = art "card_correct", card_incorrect = art "card_incorrect",
    right = sprite "kit/art/mark_right", wrong = sprite "kit/art/mark_wrong",
    guideVoice = audio "games/cards/sounds/guide", knowVoice = audio "games/cards/sounds/know",
    flipSound = audio "games/cards/sounds/flip",
  },
}
