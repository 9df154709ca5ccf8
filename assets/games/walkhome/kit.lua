-- The walk-home quiz, one part for its two looks: Lolo's road across the meadow with the stones, Lolo and his home,
-- the answer cards under it, the question's speaker, the score and the message. `kit.loloGoHome "Name" { look = 55 }`
-- builds a look; the newer look (66) also holds a result panel. Node names are the game's contract:
-- "Background/GameArea/PanelRoad" (the road, its "Viewport/PanelStone" and "Viewport/Content" with "ImageRoad",
-- "PanelHome" and "Lolo"), "Background/GameArea/PanelOptions/ButtonOptionCell" (the card with "Image", "Image/Text" and
-- "ToggleAudioPlay") and "Background/PanelWidget" ("ButtonReplay", "PanelScore", "PanelMessage", "PanelCountDown").
local art = function(name) return sprite("games/walkhome/art/" .. name) end
local sound = function(name) return audio("games/walkhome/sounds/" .. name) end
local ink = "#3B3355"

local function road()
  return image "PanelRoad" {
    y = -20, size = { 1334, 290 }, color = "#FFFFFF00",
    panel "Viewport" {
      anchor = "stretch",
      image "PanelStone" { anchor = "left", x = 300, y = -100, size = { 150, 92 }, sprite = art "stone",
                           raycastTarget = false, active = false },
      panel "Content" {
        anchor = "left", pivot = { 0, 0.5 }, size = { 2000, 290 },
        image "ImageRoad" { anchor = "stretch", sprite = art "road", raycastTarget = false },
        panel "PanelHome" {
          anchor = "right", x = -170, size = { 300, 290 },
          image "ImageHome" { x = 10, y = 6, size = { 250, 250 }, sprite = art "home_before", raycastTarget = false },
          image "ImageRedFlag" { x = 110, y = 90, pivot = { 0.5, 0 }, size = { 0, 0 }, sprite = art "flag",
                                 raycastTarget = false },
          image "EffectFlower" { x = 60, y = -110, size = { 64, 64 }, sprite = art "flower", raycastTarget = false,
                                 active = false },
        },
        image "Lolo" { anchor = "left", x = 185, y = -50, size = { 132, 144 }, sprite = art "lolo_walk_1",
                       preserveAspect = true, raycastTarget = false },
      },
    },
    script "ScrollRect" { content = node "Background/GameArea/PanelRoad/Viewport/Content",
                          viewport = node "Background/GameArea/PanelRoad/Viewport",
                          horizontal = false, vertical = false, movementType = 2 },
  }
end

-- The card template: a picture, a letter or words, and the play toggle of an audio card.
local function card()
  return button "ButtonOptionCell" {
    size = { 200, 150 }, sprite = art "card", active = false,
    image "Image" {
      anchor = "stretch", size = { -36, -36 }, y = 3, color = "#FFFFFF00", preserveAspect = true, raycastTarget = false,
      text "Text" { anchor = "stretch", text = "", fontSize = 40, bold = true, align = "center", color = ink,
                    raycastTarget = false },
    },
    -- Beside the letter, clear of the card's middle, where a tap answers.
    toggle "ToggleAudioPlay" { x = 50, y = 3, size = { 88, 88 }, sprite = art "speaker", active = false },
  }
end

local function speaker()
  return button "ButtonReplay" {
    x = -584, y = -268, size = { 120, 120 }, sprite = art "speaker", active = false,
    panel "Waves" {
      anchor = "stretch",
      image "1" { anchor = "stretch", sprite = art "wave_1", raycastTarget = false },
      image "2" { anchor = "stretch", sprite = art "wave_2", raycastTarget = false },
      image "3" { anchor = "stretch", sprite = art "wave_3", raycastTarget = false },
    },
    script "PlayBtnVoice" { voiceImageParent = node "Background/PanelWidget/ButtonReplay/Waves" },
  }
end

local function widgets()
  return panel "PanelWidget" {
    tag = "PlayOnly", anchor = "stretch",
    speaker(),
    kit.card "PanelScore" {
      tag = "PlayOnly",
      x = 330, y = 318, size = { 190, 84 }, color = "#FFF6E5",
      text "Text" { anchor = "stretch", x = 26, size = { -60, 0 }, text = "0", fontSize = 40, bold = true,
                    align = "center", color = ink, raycastTarget = false },
      image "star" { anchor = "left", x = 40, size = { 54, 54 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
    },
    kit.card "PanelMessage" {
      x = -40, y = 318, size = { 380, 84 }, color = "#FFF6E5", active = false,
      text "Text" { anchor = "stretch", text = "", fontSize = 36, bold = true, align = "center", color = ink,
                    raycastTarget = false },
      script "CanvasGroup" { blocksRaycasts = false },
    },
    panel "PanelCountDown" {
      x = -330, y = 318, size = { 10, 10 },
      text "TextCountDown" { anchor = "stretch", text = "", fontSize = 30, color = ink, raycastTarget = false },
    },
  }
end

-- The newer look's result panel: the gems Lolo brought home, again and go on.
local function resultPanel()
  return panel "ResultPanel" {
    anchor = "stretch", active = false,
    box "dim" { anchor = "stretch", color = "#3B335599" },
    kit.card "Score" {
      y = 40, size = { 520, 300 }, color = "#FFF6E5",
      image "Image" { y = 20, size = { 160, 140 }, sprite = art "gem", preserveAspect = true, raycastTarget = false,
        text "PassText" { x = 170, size = { 160, 80 }, text = "X1", fontSize = 48, bold = true, align = "center",
                          color = ink, raycastTarget = false } },
    },
    panel "Buttons" {
      anchor = "stretch",
      panel "PassBtns" {
        anchor = "stretch",
        kit.button "RestartBtn" { icon = "again", x = -130, y = -200, size = { 200, 100 }, color = "sky" },
        kit.button "ContinueBtn" { icon = "next", x = 130, y = -200, size = { 200, 100 }, color = "grass" },
      },
    },
  }
end

return {
  loloGoHome = part(function(name, fields)
    local look = take(fields, "look", 55)
    local lolo = { art "lolo_walk_1", art "lolo_walk_2", art "lolo_walk_3", art "lolo_walk_2" }
    return panel(name) {
      anchor = "stretch",
      kit.backdrop "meadow",
      image "Background" {
        anchor = "stretch", color = "#FFFFFF00", raycastTarget = false,
        -- The road, the answer cards and the speaker, score and count-down are the play: they wait under the end
        -- card.
        panel "GameArea" {
          tag = "PlayOnly", anchor = "stretch",
          road(),
          grid "PanelOptions" { y = -268, size = { 1040, 150 }, cellSize = { 200, 150 }, cellSpacing = { 30, 20 },
                                childAlignment = 4, script "ToggleGroup" { allowSwitchOff = true }, card() },
        },
        widgets(),
      },
      look == 66 and resultPanel() or {},
      script "CanvasGroup" {},
      script "AudioSource" {},
      script(look == 66 and "LoloGoHome_New" or "LoloGoHome") {
        audioClipResult = sound "home_tune",
        audioClipRightEffects = { sound "right_great", sound "right_well_done" },
        listSpriteLolo = lolo,
        spriteHome = { art "home_before", art "home_after" },
        padBgSprite = art "road", mobileBgSriet = art "road",
        spriteLoloSucceed = sprite "kit/art/mascot_cheer",
      },
    }
  end),
}
