-- Light the key groups: three grey octaves of the keyboard (C4 to B6), a marker over each black-key group, and the
-- mascot who points at the next one. Node names are the game's contract: "Background/GameArea/Piano" holds the six
-- markers (C–E of octave 4 first; "two" or "three" in their names), "Background/GameArea/Lolo" (its child "Image"
-- is the pointing picture), "Background/GameArea/Mask/Keyboard", "Background/GameArea/Light",
-- "Background/PanelWidget/PanelScore".
local art = function(name) return sprite("games/piano/art/" .. name) end
local sound = function(name) return audio("games/piano/sounds/" .. name) end
local ink = "#3B3355"

-- Markers stand over their groups: 21 white keys across the width, so one key is 1334 / 21 wide.
local KEY = 1334 / 21
local function markers()
  local out = {}
  for k = 0, 2 do
    local octave = 4 + k
    out[#out + 1] = image("two_" .. octave) { anchor = "bottom", x = (7 * k + 1.5) * KEY - 667, y = 318,
                                              size = { 100, 100 }, sprite = art "two_keys", raycastTarget = false }
    out[#out + 1] = image("three_" .. octave) { anchor = "bottom", x = (7 * k + 5) * KEY - 667, y = 318,
                                                size = { 100, 100 }, sprite = art "three_keys", raycastTarget = false }
  end
  return out
end

return panel "PanelLightenPianoKey" {
  size = { 1334, 750 },
  image "Background" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false,
    panel "GameArea" { anchor = "stretch",
      -- The markers and the mascot belong to the play: they wait under the end card.
      panel "Piano" { tag = "PlayOnly", anchor = "stretch", markers() },
      panel "Mask" { anchor = "stretch",
        kit.pianoKeyboard "Keyboard" { anchor = "bottom", size = { 1334, 300 } },
      },
      -- Between the back button and the score, clear of both, until it flies to point at a group.
      image "Lolo" { tag = "PlayOnly", anchor = "bottom", x = -330, y = 585, size = { 130, 142 },
                     sprite = sprite "kit/art/mascot", preserveAspect = true, raycastTarget = false,
        image "Image" { anchor = "stretch", sprite = sprite "kit/art/mascot_cheer", preserveAspect = true,
                        active = false, raycastTarget = false },
      },
      image "Light" { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, pivot = { 0, 0.5 }, sizeDelta = { -1334, 0 },
                      sprite = art "light_sweep", raycastTarget = false },
    },
    panel "PanelWidget" { anchor = "stretch",
      box "PanelScore" { tag = "PlayOnly", anchor = "top", y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
        text "Text" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                      color = ink, raycastTarget = false },
        image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
      },
      panel "PanelMessage" { anchor = "top", y = -40, size = { 10, 10 } },
      panel "PanelCountDown" { anchor = "top", size = { 10, 10 },
        text "TextCountDown" { text = "", fontSize = 24, raycastTarget = false } },
    },
  },
  script "CanvasGroup" {},
  script "LightenPianoKey" {
    _clipTwoKeysWarnAll = sound "two_keys_all", _clipTwoKeysWarn = sound "two_keys",
    _clipThreeKeysWarnAll = sound "three_keys_all", _clipThreeKeysWarn = sound "three_keys",
    _clipDoKeysWarnAll = sound "do_keys_all", _clipDoKeysWarn = sound "do_keys",
  },
}
