-- One note at a time: a staff where each note slides in and waits, the keyboard below (or, on a real piano, a
-- picture of the piano and the microphone over it), and the switch between the two. Node names are the game's
-- contract: "Text_Score", "Image_Star" and "Image_Effect" anywhere below the root.
local art = function(name) return sprite("games/piano/art/" .. name) end
local ink = "#3B3355"
local cardX = 50

return panel "SinglePianoBeat" {
  size = { 1334, 750 },
  image "Background" { anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false,
    image "Image_Effect" { size = { 160, 160 }, sprite = art "burst", active = false, raycastTarget = false },
  },
  -- The staff stands in its view above the middle, so that C4 on its ledger line and its number badge stay on the
  -- card, clear of the keys; the card reaches up behind the score panel, so that the clef's top stays on it too.
  -- The staff keeps its clef and time at its left, drawn four fifths of the size the game lays it out at, so that
  -- the clef stays on the card (and a line space is a whole number of pixels, so that every staff line shows). It
  -- stands a little right of the middle, clear of the switch at its left, and the score panel with it.
  kit.card "StaffCard" { anchor = "top", x = cardX, y = -105, size = { 760, 390 }, color = "#FFF6E5",
    panel "Staff" { y = -7.5, size = { 900, 550 }, scale = { 0.8, 0.8, 1 },
                    script "MusicalNotationGameLayer" { signaturesStay = true } },
  },
  -- The mascot waits beside the card, below the switch.
  kit.mascot "Mascot" { tag = "PlayOnly", anchor = "left", x = 50, y = 0, size = { 180, 200 } },
  -- Narrower than the screen, so that the staff has room above it (a keyboard is 0.225 of its width high).
  kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 4, size = { 1100, 247 } },
  image "KeyboardMask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 }, color = "#FFF6E5F2", active = false,
    image "piano" { size = { 360, 220 }, sprite = art "mic_piano", raycastTarget = false },
  },
  -- The reward star, beside the note on the staff.
  image "Image_Star" { anchor = "top", x = cardX + 280, y = -170, size = { 110, 110 },
                       sprite = sprite "game_kit/art/star_on", active = false, raycastTarget = false },
  kit.pianoToggle "PianoToggle" { anchor = "top", x = -480, y = -170 },
  box "ScorePanel" { tag = "PlayOnly", anchor = "top", x = cardX, y = -30, size = { 240, 96 }, color = "#FFF6E5",
                     radius = 30,
    text "Text_Score" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                        color = ink, raycastTarget = false },
    image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                   preserveAspect = true, raycastTarget = false },
  },
  script "SinglePianoBeat" {
    musicDrawLine = node "Staff", keyboard = node "Keyboard", keyboardMask = node "KeyboardMask",
    pianoToggle = node "PianoToggle",
  },
}
