-- The crocodile picture game: a river, the crocodile waiting on the left with its jaws open, and the note of the
-- moment swimming in from the right as a picture: a numbered fish in the classic look, the material's own picture
-- in the new one. Below the river: the keyboard (classic) or the row of bells (new). Above: the score and the
-- piano/keyboard switch. Node names are the game's contract: "Bg", "Bg/ScoreBg/ScoreText", "Bg/SelectPianoToggle"
-- with "Label" and "SelectBg", "ContentNode/SinglePictureBeatContentNode", and the bells of "Bells" by name.
local art = function(name) return sprite("games/pitch/art/crocodile/" .. name) end
local tab = function(name) return sprite("game_kit/piano/art/" .. name) end
local ink = "#3B3355"

-- The numbered fish, Do to high Do, each in its normal and its startled look.
local numbers, normal, wrong = {}, {}, {}
for n = 1, 8 do
  numbers[n] = tostring(n)
  normal[n] = art("fish_" .. n)
  wrong[n] = art("fish_" .. n .. "_error")
end

-- The bells, by the names the material gives them; each shows once its picture has come, with the name to sing
-- on a tag that lights for the note on show.
local bellNames = { "do", "re", "mi", "fa", "sol", "la", "si", "hdo" }
local bells = {}
for i, name in ipairs(bellNames) do
  bells[i] = image(name) { size = { 120, 150 }, active = false, preserveAspect = true,
    image "effect" { anchor = "bottom", y = -30, size = { 112, 44 }, sprite = art("bell_tag"), raycastTarget = false,
                     active = false,
      text "Text" { anchor = "stretch", text = "", fontSize = 26, bold = true, align = "center", color = ink,
                    raycastTarget = false },
    },
  }
end

return panel "SmallCrocodileGame" {
  size = { 1334, 750 },
  image "Bg" { anchor = "stretch", sprite = art "river", raycastTarget = false,
    box "ScoreBg" { tag = "PlayOnly", anchor = "top", x = 250, y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
      image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      text "ScoreText" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                         color = ink, raycastTarget = false },
    },
    kit.pianoSwitch "SelectPianoToggle" { anchor = "top", x = -300, y = -30 },
  },
  -- The crocodile, on the left bank of the band the notes swim through.
  image "Crocodile" { tag = "PlayOnly", anchor = "left", x = 190, y = 10, size = { 360, 200 }, sprite = art "crocodile",
                      raycastTarget = false },
  -- The pictures slide in from the right to the middle of this band and out to the left, into the jaws. The band
  -- is drawn at half size: a picture node is made at twice its size.
  panel "ContentNode" { anchor = "stretchX", y = 50, size = { 0, 400 },
    panel "SinglePictureBeatContentNode" { anchor = "center", size = { 1334, 400 }, scale = { 0.5, 0.5, 1 } },
  },
  -- The keys, the piano-and-microphone sign over them and the bells are the play (`PlayOnly`, the keys by the kit):
  -- they wait under the host's end card.
  kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 4, size = { 1100, 247 } },
  image "Mask" { tag = "PlayOnly", anchor = "bottom", y = 4, size = { 1100, 247 }, color = "#FFF6E5F2",
    -- Sing the note, or play it on the piano: the child singing into the microphone beside a small piano.
    image "piano" { size = { 360, 220 }, sprite = art "sing_or_play", raycastTarget = false },
  },
  row "Bells" { tag = "PlayOnly", anchor = "bottom", y = 60, size = { 1160, 150 }, spacing = 24, childAlignment = 4,
    childForceExpandWidth = false, childForceExpandHeight = false,
    bells,
  },
  kit.button "TestButton" { anchor = "bottomRight", x = -20, y = 270, size = { 96, 96 }, icon = "microphone",
                            active = false },
  script "NumberedMgr" { numbers = numbers, normalSprites = normal, errorSprites = wrong },
  script "SmallCrocodileGame" {
    keyboardObj = node "Keyboard", maskObj = node "Mask", testButton = node "TestButton", downObjGrid = node "Bells",
    pianoImg = node "Bg/SelectPianoToggle/Piano", keyboardImg = node "Bg/SelectPianoToggle/KeyBoard",
    selectPianoSprite = tab "piano_on", notSelectPianoSprite = tab "piano_off",
    selectkeyboardSprite = tab "keyboard_on", notSelectkeyboardSprite = tab "keyboard_off",
    scoreSpr = sprite "kit/art/icon_star", isEmpty = true,
  },
}
