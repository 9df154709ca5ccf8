-- One picture at a time: the picture of the beat in the middle of a meadow, the keyboard below it (or, on a real
-- piano, a picture of the piano and the microphone over the keys), the score and the piano/keyboard switch above.
-- Node names are the game's contract: "Bg", "Bg/ScoreBg/ScoreText", "Bg/SelectPianoToggle" with "Label" and
-- "SelectBg", "ContentNode/SinglePictureBeatContentNode".
local art = function(name) return "games/pictures/art/single/" .. name end
local tab = function(name) return sprite("game_kit/piano/art/" .. name) end
local ink = "#3B3355"

-- Where the pictures are, in the game's order (`SinglePicturePlayGameLayer::pictureNames`): per hand, per group the
-- faces and the note values, then the white keys by note value and degree, each right and then wrong. The game
-- loads a picture when a beat first shows it.
local pictures = {}
for _, hand in ipairs { "left", "right" } do
  for _, group in ipairs { "two", "three" } do
    pictures[#pictures + 1] = art(hand .. "_" .. group .. "_laugh")
    pictures[#pictures + 1] = art(hand .. "_" .. group .. "_cry")
    for _, value in ipairs { "minim", "crotchet" } do
      pictures[#pictures + 1] = art(hand .. "_" .. group .. "_" .. value)
      pictures[#pictures + 1] = art(hand .. "_" .. group .. "_" .. value .. "_error")
    end
  end
  for _, value in ipairs { "crotchet", "minim", "whole" } do
    for _, degree in ipairs { "do", "re", "mi", "fa", "soul", "la", "si" } do
      pictures[#pictures + 1] = art(hand .. "_" .. value .. "_" .. degree)
      pictures[#pictures + 1] = art(hand .. "_" .. value .. "_" .. degree .. "_error")
    end
  end
end

return panel "SinglePicturePlayGameLayer" {
  size = { 1334, 750 },
  kit.backdrop "Bg" { picture = "meadow", anchor = "stretch",
    box "ScoreBg" { anchor = "top", x = 250, y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
      -- Only the play shows it: the host hides it under its end card.
      tag = "PlayOnly",
      image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      text "ScoreText" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                         color = ink, raycastTarget = false },
    },
    kit.pianoSwitch "SelectPianoToggle" { anchor = "top", x = -300, y = -30 },
  },
  -- The pictures slide in from the right edge to the middle of this band, above the keyboard.
  panel "ContentNode" { anchor = "stretchX", y = 40, size = { 0, 400 },
    panel "SinglePictureBeatContentNode" { anchor = "stretch" },
    -- The paper the clef stands on, left of the pictures, when the pictures come by address.
    box "ClefCard" { anchor = "left", size = { 0, 0 }, color = "#FFF6E5", radius = 30, raycastTarget = false,
                     active = false },
  },
  kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 4, size = { 1100, 247 } },
  image "Mask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 }, color = "#FFF6E5F2",
    image "piano" { size = { 360, 220 }, sprite = sprite "games/piano/art/mic_piano", raycastTarget = false },
  },
  kit.button "TestButton" { anchor = "bottomRight", x = -20, y = 270, size = { 96, 96 }, icon = "microphone",
                            active = false },
  script "SinglePicturePlayGameLayer" {
    keyboardObj = node "Keyboard", maskObj = node "Mask", testButton = node "TestButton",
    clefCard = node "ContentNode/ClefCard",
    pianoImg = node "Bg/SelectPianoToggle/Piano", keyboardImg = node "Bg/SelectPianoToggle/KeyBoard",
    selectPianoSprite = tab "piano_on", notSelectPianoSprite = tab "piano_off",
    selectkeyboardSprite = tab "keyboard_on", notSelectkeyboardSprite = tab "keyboard_off",
    picturePaths = pictures,
  },
}
