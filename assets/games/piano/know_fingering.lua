-- Finger numbers: two hands, and a pair of numbered hats for the finger asked. The hat on the left goes onto that
-- finger of the left hand, the hat on the right onto the right hand. Node names are the game's contract:
-- "Background/GameArea/Hands/LeftHand" and ".../RightHand" (one child a finger, thumb first; a finger's first
-- child is its drop area), "Background/GameArea/Hats" (one group a finger, each with a hat "left" and "right"),
-- "Background/PanelWidget" with "ResultPanel", "PanelScore", "PanelMessage" and "PanelCountDown/TextCountDown".
local art = function(name) return sprite("games/piano/art/" .. name) end
local ink = "#3B3355"
local colours = { "#FF7A6B", "#FFC845", "#7BD389", "#7CC8F2", "#9B7EDE" }
-- Fingertips of the left hand's picture, thumb first; the right hand mirrors them.
local tips = { { 140, 20 }, { 67, 98 }, { 14, 126 }, { -39, 106 }, { -90, 46 } }

local function hand(name, mirror, picture)
  local fingers = {}
  for i, p in ipairs(tips) do
    fingers[#fingers + 1] = panel("finger" .. i) { x = -p[1] * mirror, y = p[2], size = { 76, 76 },
      -- The finger's numbered mark is the play's: it waits under the host's end card.
      circle "drop" { tag = "PlayOnly", size = { 76, 76 }, color = colours[i] .. "55",
        text "number" { anchor = "stretch", text = tostring(i), fontSize = 40, bold = true, align = "center",
                        color = ink, raycastTarget = false },
      },
    }
  end
  return image(name) { x = 400 * mirror, y = -40, size = { 360, 400 }, sprite = art(picture),
                       raycastTarget = false, fingers }
end

local function hat(name, finger, x, handPicture)
  return panel("slot_" .. name) { x = x, size = { 100, 110 },
    image(name) { size = { 100, 110 }, sprite = art "hat", color = colours[finger],
      text "number" { y = -18, size = { 60, 50 }, text = tostring(finger), fontSize = 40, bold = true,
                      align = "center", color = ink, raycastTarget = false },
      image "hand" { y = -70, size = { 44, 44 }, sprite = art(handPicture), raycastTarget = false },
      script "EventTrigger" {},
    },
  }
end

local function hatGroups()
  local out = {}
  for i = 1, 5 do
    out[#out + 1] = panel("hats" .. i) { y = -80, size = { 320, 140 }, active = false,
      hat("left", i, -90, "hand_left"),
      hat("right", i, 90, "hand_right"),
    }
  end
  return out
end

return panel "PanelKnowFingering" {
  size = { 1334, 750 },
  image "Background" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false,
    panel "GameArea" { anchor = "stretch",
      panel "Hands" { tag = "PlayOnly", anchor = "stretch",
        hand("LeftHand", -1, "hand_back_left"),
        hand("RightHand", 1, "hand_back_right"),
      },
      box "tray" { y = -90, size = { 380, 170 }, color = "#FFF6E5", radius = 36, raycastTarget = false },
      panel "Hats" { anchor = "stretch", hatGroups() },
    },
    panel "PanelWidget" { anchor = "stretch",
      panel "ResultPanel" { anchor = "stretch", active = false },
      box "PanelScore" { tag = "PlayOnly", anchor = "top", y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
        text "Text" { anchor = "stretch", x = 30, text = "0", fontSize = 48, bold = true, align = "center",
                      color = ink, raycastTarget = false },
        image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
      },
      panel "PanelMessage" { anchor = "top", y = -40, size = { 10, 10 }, script "CanvasGroup" {},
        text "Text" { text = "", fontSize = 24, raycastTarget = false } },
      panel "PanelCountDown" { anchor = "top", size = { 10, 10 },
        text "TextCountDown" { text = "", fontSize = 24, raycastTarget = false } },
    },
  },
  script "CanvasGroup" {},
  script "KnowFingering" {},
}
