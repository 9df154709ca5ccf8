-- The melody-memory game: one octave of keys on the snow, a snow monster above each white key, the listen-again
-- and camera buttons, the piano-or-keys switch, the score, the camera's little picture, and the end panel that plays
-- the child's video back. The game, its melody player, the real-piano listener, the beat clock and the recorder sit
-- on the root.
local art = function(name) return sprite("games/piano/melody/art/" .. name) end
local sound = function(name) return audio("games/piano/melody/sounds/" .. name) end
local ink = "#3B3355"
local KEY_W, KEY_H = 120, 280
local BLACK = { true, true, false, true, true, true, false, false }

local function keys()
  local list = {}
  for i = 1, 8 do
    local black = {}
    if BLACK[i] then
      black = button("black" .. i) { anchor = "topRight", x = 35, y = 0, size = { 70, 170 }, sprite = art "black_key" }
    end
    list[#list + 1] = button("key" .. i) { anchor = "bottomLeft", x = (i - 1) * KEY_W, size = { KEY_W, KEY_H },
                                           sprite = art "white_key", black }
  end
  return list
end

local function slots()
  local list = {}
  for i = 1, 8 do
    list[#list + 1] = panel("slot" .. i) { anchor = "bottomLeft", x = (i - 1) * KEY_W, size = { KEY_W, 160 } }
  end
  return list
end

local function monsterSprites(prefix)
  local list = {}
  for i = 0, 7 do list[#list + 1] = art(prefix .. i) end
  return list
end

return image "GWait_PianoGameSnowMonsterPrefab" {
  anchor = "stretch", sprite = art "snow_field",
  panel "Piano" { tag = "PlayOnly", anchor = "bottom", y = 10, size = { 8 * KEY_W, 450 },
    panel "KeyBoard" { anchor = "bottom", size = { 8 * KEY_W, KEY_H }, keys() },
    -- The black keys move here once the game has listed them, so that they lie over every white key.
    panel "BlackKeys" { anchor = "bottom", size = { 8 * KEY_W, KEY_H } },
    panel "Melody" { anchor = "bottom", y = KEY_H, size = { 8 * KEY_W, 160 }, slots() },
    image "KeyMask" { anchor = "bottom", size = { 8 * KEY_W, KEY_H }, color = "#3B335533" },
  },
  image "PianoMask" { anchor = "stretch", color = "#FFFFFF00", active = false },
  -- The monster each slot gets a copy of; it stands 50 above the slot's floor.
  image "Monster" { anchor = "bottom", y = 6, size = { 110, 146 }, sprite = art "monster_0", active = false,
                    raycastTarget = false },
  image "Star" { size = { 80, 80 }, sprite = art "star", active = false, raycastTarget = false,
                 script "CanvasGroup" { alpha = 0 } },
  box "ScoreBg" { tag = "PlayOnly", anchor = "top", x = -260, y = -20, size = { 220, 92 }, color = "#FFF6E5", radius = 30,
    image "star" { anchor = "left", x = 14, size = { 64, 64 }, sprite = art "star", raycastTarget = false },
    text "ScoreText" { anchor = "right", x = -20, size = { 120, 64 }, text = "0", fontSize = 44, bold = true,
                       align = "center", color = ink, raycastTarget = false },
  },
  -- The buttons stand right of the keys, clear of the toasts at the top and of the host's corners.
  -- What belongs to the play only is put away under the end panel.
  button "VoiceButton" { tag = "PlayOnly", anchor = "bottomRight", x = -46, y = 186, size = { 96, 96 }, sprite = art "ear" },
  button "RecordButton" { tag = "PlayOnly", anchor = "bottomRight", x = -46, y = 60, size = { 96, 96 }, sprite = art "camera_on" },
  kit.pianoToggle "PianoToggle" { tag = "PlayOnly", anchor = "right", x = -20, y = 120, script = "PianoToggle" },
  -- The camera's picture stays left of the first snow monster.
  panel "RecordVideoPanel" { tag = "PlayOnly", anchor = "left", x = 16, y = 100, size = { 168, 112 },
    box "frame" { anchor = "stretch", color = ink, radius = 18, raycastTarget = false },
    rawImage "camera" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
  },
  -- Over the camera's picture, on the sky: below it a tree stands.
  kit.label "RecordVideoText" { tag = "PlayOnly", text = "录像中", icon = "video", anchor = "left", x = 16, y = 180, size = { 168, 40 }, fontSize = 24 },
  kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66, active = false },
  -- The end: the child's video back, with save, share, again and done.
  panel "GameEnd" { anchor = "stretch", active = false,
    image "dim" { anchor = "stretch", color = "#3B335599" },
    -- Between the host's back and pause buttons, which stay over the dim.
    kit.card "card" { size = { 920, 690 }, color = "paper",
      panel "video" { anchor = "top", y = -30, size = { 800, 450 },
        box "frame" { anchor = "stretch", size = { 16, 16 }, color = ink, radius = 18, raycastTarget = false },
        panel "screen" { anchor = "stretch",
          script "MediaPlayer" {},
          script "VideoDisplay" { player = node "GameEnd/card/video/screen", scaleMode = ScaleMode.ScaleToFit },
        },
      },
      kit.button "StartAgin" { icon = "again", label = "再来", anchor = "bottom", x = -330, y = 30, size = { 200, 104 }, color = "sky" },
      kit.button "Save" { icon = "save", label = "保存", anchor = "bottom", x = -110, y = 30, size = { 200, 104 }, color = "sun" },
      kit.button "Share" { icon = "share", label = "分享", anchor = "bottom", x = 110, y = 30, size = { 200, 104 }, color = "berry" },
      kit.button "GameSure" { icon = "check", label = "完成", anchor = "bottom", x = 330, y = 30, size = { 200, 104 }, color = "grass" },
    },
  },
  panel "Result" { anchor = "stretch", active = false,
    kit.button "Agin" { icon = "again", label = "再玩一次", anchor = "center", x = -160, color = "sky" },
    kit.button "NextGameButton" { icon = "next", label = "继续", anchor = "center", x = 160, color = "grass" },
  },
  script "GWait_PianoGameSnowMonster" {
    keyBoard = node "Piano/KeyBoard", melody = node "Piano/Melody", monster = node "Monster",
    monsterSprites = monsterSprites "monster_", lockMonsterSprites = monsterSprites "monster_locked_",
    keyMask = node "Piano/KeyMask", pianoMask = node "PianoMask", star = node "Star",
    recordButton = node "RecordButton", recordSprite = { art "camera_on", art "camera_off" },
    voiceButton = node "VoiceButton", backButton = node "BackButton", gameEnd = node "GameEnd",
    result = node "Result", agin = node "Result/Agin", startAgin = node "GameEnd/card/StartAgin",
    save = node "GameEnd/card/Save", share = node "GameEnd/card/Share", gameSure = node "GameEnd/card/GameSure",
    nextGameButton = node "Result/NextGameButton", RecordVideoText = node "RecordVideoText",
    pianoToggle = node "PianoToggle", _mediaPlayer = node "GameEnd/card/video/screen",
  },
  script "AudioSource" {},
  script "MusicPracticeManager" { outoInitAudioProcess = false },
  script "QVTPlayer" {
    clip = { sound "key_0", sound "key_1", sound "key_2", sound "key_3", sound "key_4", sound "key_5", sound "key_6",
             sound "key_7" },
    yourTurn = sound "your_turn", gameEndAudio = sound "melody_done",
  },
  script "PianoModel" {},
  script "RecordVideo" { rawImage = node "RecordVideoPanel/camera", RecordVideoPanel = node "RecordVideoPanel" },
}
