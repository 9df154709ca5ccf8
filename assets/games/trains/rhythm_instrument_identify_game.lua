-- The rhythm-instrument identification game: a meadow under drifting clouds with leaves hanging from the top, the
-- teaching video in a frame at the top (the background picture when there is none), the score strip across the
-- middle with the tree standing on its judge line, and the microphone meter at the bottom left. While the child is
-- filmed, the camera's picture shows below the way back and the record light by the pause button. The hidden
-- "Prefabs" are what the game copies: a note's holder, the rest monster and one picture for each instrument.
-- Node names are the game's contract.
local art = function(name) return sprite("games/trains/art/" .. name) end

local function instrument(name, picture)
  return image(name) { size = { 96, 96 }, sprite = art(picture), preserveAspect = true, raycastTarget = false }
end

local cloudList = {}
for i, at in ipairs({ { -420, 250 }, { 120, 300 }, { 430, 230 } }) do
  cloudList[#cloudList + 1] = image("Cloud" .. i) { x = at[1], y = at[2], size = { 200, 100 }, sprite = art "cloud",
                                                    preserveAspect = true, raycastTarget = false }
end
local leafList = {}
for i, at in ipairs({ { -330, 372, -12 }, { -262, 380, 10 }, { 300, 380, 6 }, { 366, 372, -14 } }) do
  leafList[#leafList + 1] = image("Leaf" .. i) { x = at[1], y = at[2], rotation = { 0, 0, at[3] }, size = { 72, 96 },
                                                 pivot = { 0.5, 1 }, sprite = art "leaf", preserveAspect = true,
                                                 raycastTarget = false }
end

-- The strip is 1300 wide and centred: the judge line stands at its left plus the cursor offset.
local judgeX = -650 + 500

return panel "GRhythm_RhythmInstrumentIdentifyGamePrefab" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the game is open, in any host (a homework's too).
  script "LandscapeWhileOpen" {},
  panel "BG" { anchor = "stretch",
    kit.backdrop "Backdrop" { picture = "meadow", anchor = "stretch" },
    -- The sky's clouds and leaves, the tree, the meter and the teaching video wait under the end card with the play:
    -- round its edges they would show cut in half.
    panel "Clouds" { tag = "PlayOnly", anchor = "stretch", cloudList },
    panel "LeavesPos" { tag = "PlayOnly", anchor = "stretch", leafList },
    -- The score's band and its staff run wider than the end card: they wait under it too.
    -- It reaches 30 over the score's view, as the instruments on the beats do.
    box "staffCard" { tag = "PlayOnly", y = -25, size = { 1300, 280 }, color = "#FFF6E5CC", radius = 28,
                      raycastTarget = false },
    panel "mnPractice" { anchor = "stretch",
      panel "mnLayer" { tag = "PlayOnly", y = -40, size = { 1300, 250 }, script "MusicalNotationGameLayer" {} },
      script "MusicalNotationGamePractice" { mnLayer = node "BG/mnPractice/mnLayer" },
    },
    image "JudgeLine" { x = judgeX, y = -40, size = { 40, 250 }, sprite = art "judge_line", raycastTarget = false },
    image "TreePre" { tag = "PlayOnly", x = judgeX, y = -262, size = { 170, 204 }, sprite = art "tree_wait", preserveAspect = true,
                      raycastTarget = false },
    -- The meter's colours show as the room gets louder: "Microphone" is the cover over them, full in the quiet.
    panel "Microphone" { tag = "PlayOnly", x = -560, y = -262, size = { 90, 198 },
      image "Level" { x = 0, y = 22, size = { 50, 134 }, sprite = art "mic_fill", raycastTarget = false },
      image "Microphone" { x = 0, y = 22, size = { 50, 134 }, sprite = art "mic_cover", filled = "vertical",
                           fillOrigin = 1, fillAmount = 1, raycastTarget = false },
      image "Frame" { anchor = "stretch", sprite = art "mic_meter", preserveAspect = true, raycastTarget = false },
    },
  },
  -- The teaching video, or the material's picture when there is no video.
  kit.card "Screen" { tag = "PlayOnly", x = 10, y = 232, size = { 360, 208 }, color = "paper", radius = 24 },
  image "MaskBg" { tag = "PlayOnly", x = 10, y = 232, size = { 336, 186 }, sprite = art "cloud", preserveAspect = true,
                   raycastTarget = false },
  panel "BITVideoPlayer" { tag = "PlayOnly", x = 10, y = 232, size = { 336, 186 }, active = false,
    panel "VideoPlayer" { anchor = "stretch",
      script "MediaPlayer" {},
      script "VideoDisplay" { player = node "BITVideoPlayer/VideoPlayer", scaleMode = ScaleMode.ScaleToFit,
                              raycastTarget = false },
    },
    script "BITVideoPlayer" { _mediaPlayer = node "BITVideoPlayer/VideoPlayer",
                              _displayUGUI = node "BITVideoPlayer/VideoPlayer" },
  },
  kit.card "ScorePanel" { tag = "PlayOnly", x = 320, y = 168, size = { 220, 76 }, color = "paper", radius = 38,
    image "star" { x = -60, size = { 52, 52 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "Text" { x = 30, size = { 120, 60 }, text = "0", fontSize = 40, bold = true, align = "center",
                  color = "#3B3355", raycastTarget = false },
  },
  -- The camera's picture of the child while the play is filmed: below the way back.
  -- The child on camera, under the back button and over the score's band, clear of both.
  panel "CameraPanel" { anchor = "topLeft", x = 20, y = -176, size = { 180, 108 }, active = false,
    box "frame" { anchor = "stretch", color = "#3B3355", radius = 18 },
    rawImage "RawImage" { anchor = "stretch", size = { -12, -12 }, color = "#FFFFFF", raycastTarget = false },
  },
  image "Record" { anchor = "topRight", x = -200, y = -66, size = { 88, 88 }, sprite = sprite "kit/art/icon_record",
                   preserveAspect = true, raycastTarget = false, active = false },
  -- The filmed run's preview.
  image "Result" { anchor = "stretch", color = "#3B335566", active = false,
    panel "PlayPreviewVideo" { anchor = "stretch" },
  },
  panel "Prefabs" { active = false,
    panel "BeatNote" { size = { 96, 96 } },
    image "Monster" { size = { 80, 80 }, sprite = art "monster", preserveAspect = true, raycastTarget = false },
    image "RightInstrument" { size = { 80, 80 }, preserveAspect = true, raycastTarget = false },
    panel "Instruments" {
      instrument("Bunch_bell", "bunch_bell"),
      instrument("Sand_egg_gold", "sand_egg_gold"),
      instrument("Sand_egg_red", "sand_egg_red"),
      instrument("Sand_egg_shaker", "sand_egg_shaker"),
    },
  },
  script "GRhythm_RhythmInstrumentIdentifyGame" {
    treeWaitSpr = art "tree_wait", treeRightSpr = art "tree_right", treeWrongSpr = art "tree_wrong",
    restsSpr = art "monster_rest", curSongName = "铃儿响叮当",
    rawImage = node "CameraPanel/RawImage", recordObj = node "Record",
    mnPractice = node "BG/mnPractice",
  },
}
