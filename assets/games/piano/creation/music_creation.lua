-- Melody creation: a bar of note boxes on the meadow, a bird of its own colour for each of the eight keys below,
-- and the finished melody drawn on a staff. The beat containers "0" to "5" take the birds; the boxes behind them
-- show each beat's note picture.
local art = function(name) return sprite("games/piano/creation/art/" .. name) end
local ink = "#3B3355"
local BEATS, STEP = 6, 170
-- Two notes of one beat stand this far apart in its box; the beam runs between their stem tops (the note picture's
-- stem stands STEM_X right of its centre and ends BEAM_Y above it).
local PAIR_GAP, STEM_X, BEAM_Y = 40, 21, 42

local function containers()
  local list = {}
  for i = 0, BEATS - 1 do
    list[#list + 1] = panel(tostring(i)) { anchor = "center", x = (i - (BEATS - 1) / 2) * STEP, y = 40, size = { 150, 200 } }
  end
  return list
end

local function boxes()
  local list = {}
  for i = 0, BEATS - 1 do
    list[#list + 1] = image("box" .. i) { anchor = "center", x = (i - (BEATS - 1) / 2) * STEP, y = 20, size = { 120, 150 },
                                          sprite = art "box", raycastTarget = false,
      -- A beat of two notes waits with its picture once for each, joined by a beam as on the result staff.
      image "note" { anchor = "center", y = -6, size = { 70, 96 }, sprite = art "note_0", preserveAspect = true,
                     raycastTarget = false,
        image "pair" { anchor = "center", x = PAIR_GAP, size = { 70, 96 }, preserveAspect = true, active = false,
                       raycastTarget = false },
        image "beam" { anchor = "center", x = PAIR_GAP / 2 + STEM_X, y = BEAM_Y, size = { PAIR_GAP + 4, 9 },
                       color = ink, active = false, raycastTarget = false },
      },
    }
  end
  return list
end

local function notes()
  local list = {}
  for i = 0, 11 do list[#list + 1] = art("note_" .. i) end
  return list
end

local function birds()
  local list = {}
  for i = 0, 7 do list[#list + 1] = art("bird_" .. i) end
  return list
end

return image "PianoGameMusicCreation" {
  anchor = "stretch", sprite = art "sky",
  -- The birds, their tools and the keys are the play: they wait under the finished melody and the host's card.
  panel "GamePanel" { tag = "PlayOnly", anchor = "stretch",
    panel "BirdNodeMask" { anchor = "stretch", boxes() },
    panel "BirdNode" { anchor = "stretch", containers() },
    row "Buttons" { anchor = "bottom", y = 10, size = { 900, 104 }, spacing = 30, childAlignment = 4,
      childForceExpandWidth = false, childForceExpandHeight = false,
      kit.button "OnceAgainButton" { icon = "again", label = "重来", color = "sky", size = { 240, 104 } },
      kit.button "NextButton" { icon = "next", label = "下一小节", color = "grass", size = { 260, 104 } },
      kit.button "GameOverButton" { icon = "celebrate", label = "完成", color = "sun", size = { 240, 104 } },
    },
    kit.button "PlayButton" { icon = "play", anchor = "right", x = -30, active = false },
    -- Below the host's pause button in the top right corner.
    kit.button "HideButton" { icon = "sliders", anchor = "right", x = -24 },
    image "GameMask" { anchor = "stretch", color = "#FFFFFF00" },
  },
  panel "KeyBoradPanel" { anchor = "stretch",
    kit.pianoKeyboard "Keyboard" { anchor = "bottom", y = 6, size = { 1000, 225 } },
    image "KeyBoradmask" { anchor = "stretch", color = "#FFF6E566" },
  },
  panel "InputPanel" { anchor = "stretch", active = false },
  panel "GameOverPanel" { anchor = "stretch", active = false,
    image "dim" { anchor = "stretch", color = "#3B335599" },
    box "MusicScorePanel" { anchor = "stretch", color = "#FFFFFF", radius = 26,
      text "MusicName" { anchor = "top", y = -20, size = { 700, 56 }, text = "", fontSize = 36, bold = true,
                         align = "center", color = ink, raycastTarget = false },
    },
    row "Buttons" { anchor = "bottom", y = 24, size = { 1100, 104 }, spacing = 24, childAlignment = 4,
      childForceExpandWidth = false, childForceExpandHeight = false,
      kit.button "OnceAgain" { icon = "again", label = "再写一首", color = "sky", size = { 260, 104 } },
      button "PlayButon" { size = { 104, 104 }, sprite = art "play_off" },
      kit.button "Share" { icon = "share", label = "保存分享", color = "berry", size = { 260, 104 } },
      kit.button "Next" { icon = "next", label = "继续", color = "grass", size = { 240, 104 } },
      kit.button "Save" { icon = "save", active = false },
    },
  },
  script "PianoGameMusicCreation" {
    birdNode = node "GamePanel/BirdNode", birdNodeMask = node "GamePanel/BirdNodeMask",
    KeyboardManager = node "KeyBoradPanel/Keyboard", keyBoradPanel = node "KeyBoradPanel", gamePanel = node "GamePanel",
    gameMask = node "GamePanel/GameMask", keyBoradmask = node "KeyBoradPanel/KeyBoradmask",
    inputPanel = node "InputPanel", gameOverPanel = node "GameOverPanel",
    onceAgainButton = node "GamePanel/Buttons/OnceAgainButton", nextButton = node "GamePanel/Buttons/NextButton",
    gameOverButton = node "GamePanel/Buttons/GameOverButton", playButton = node "GamePanel/PlayButton",
    hideButton = node "GamePanel/HideButton",
    nullBirdSprite = art "nest", birdSprite = birds(), beatNodeSprite = notes(),
    -- Units of this canvas a second: a bird reaches its nest in about half a second.
    moveSpeed = 900,
  },
  script "PianoGameMusicCreationOver" {
    musicScorePanel = node "GameOverPanel/MusicScorePanel", onceAgainButton = node "GameOverPanel/Buttons/OnceAgain",
    shareButton = node "GameOverPanel/Buttons/Share", nextButton = node "GameOverPanel/Buttons/Next",
    playButon = node "GameOverPanel/Buttons/PlayButon", saveButton = node "GameOverPanel/Buttons/Save",
    musicName = node "GameOverPanel/MusicScorePanel/MusicName",
    playSprite = { art "play_on", art "play_off" },
  },
}
